#pragma once
// Sees every post on the World's event bus, whether or not anything listens: tools and
// scenario scripts that wait for the battle's outcome, tests that count the traffic. Register
// one as the World's BusObserver service for as long as it lives; the bus tells it of each
// post before the listeners run.

#include "game/core/event_dispatcher.h"

namespace game {

class BusObserver {
  public:
    virtual void Posted(EventID eventID, const EventParam& param) = 0;

  protected:
    ~BusObserver() = default;
};

}  // namespace game

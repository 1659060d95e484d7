#pragma once
// The confirm panel that offers the adventure mode from the win panel (levels 25, 45, 65 ...):
// play posts ShowTutToAdv (the HUD masks the screen and the win panel points at its home
// button), continue posts ContinuePuzzle (the win panel re-enables next). Either hides it.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/puzzle_ui/action_receiver.h"

namespace engine {
class Button;
}

namespace game {

class PanelConfirmPlayIdle : public engine::Behaviour, public ActionReceiver {
  public:
    engine::Handle<engine::Button> btnPlayAdv;
    engine::Handle<engine::Button> btnContinePuzzle;

    void Start() override;
    void ShowTutToAdv();
    void ContinuePuzzle();

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    static const std::array<NamedAction<PanelConfirmPlayIdle>, 2> kActions;
};

}  // namespace game

#pragma once
// The home scene's canvas: two full-screen pages side by side, home and adventure, and their
// two tabs. A switch slides both pages in 0.25 s (out-quart, game time), starting from
// wherever they are:
//   home shown       Home at (0, 0),     Adventure at (2400, 0)
//   adventure shown  Home at (-2400, 0), Adventure at (0, 0)
// Showing home also shows the home background, refreshes the adventure button's lock, tells
// the home page to show its effect objects, starts the home music unless it already plays, and
// mutes the adventure sounds. Showing the adventure page hides the background, ends the first
// step of the adventure tour when it is due, plays the adventure music, unmutes the adventure
// sounds, logs the tab and opens the adventure play-time interval.
//
// The canvas does not choose a page at start: the pages stay where the scene put them (home)
// and the adventure sounds are muted until the adventure page is opened. "IndexMainMenu" is
// read at start and written back at every switch.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"

namespace engine {
class Button;
}

namespace game {

class BtnAdventure;

class MainCanvas : public engine::Behaviour {
  public:
    static constexpr float kPageOffset = 2400;
    static constexpr float kSlideSeconds = 0.25f;

    engine::Handle<engine::Object> Home;
    engine::Handle<engine::Object> Adventure;
    engine::Handle<engine::Button> btnHome;
    engine::Handle<engine::Button> btnAdventure;
    engine::Handle<engine::Object> BG;
    engine::Handle<BtnAdventure> _btnAdventure;
    int indexShow = 0;

    void Start() override;

    void ShowHome();
    void ShowAdventure();

  private:
    engine::Coroutine _showHome();
    engine::Coroutine _showAdventure();
    void SlidePages(engine::Vec2 home, engine::Vec2 adventure);
    void WriteIndex();

    engine::TweenRef homeSlide_, adventureSlide_;
};

}  // namespace game

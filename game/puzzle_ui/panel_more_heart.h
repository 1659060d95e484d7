#pragma once
// The more-hearts panel: the heart balance, the regeneration cap, the time to the next heart,
// and a rewarded video worth 3 hearts. It freezes the game while shown (time scale 0); its
// countdown refreshes every real second, so it runs while the game is frozen. Opened by the
// puzzle HUD (a lost level replayed with no hearts) and by the home page's start button.
//
// The countdown shows the stored "TimeCountDownHeart", which the regeneration writes every
// ten seconds and every second over the last ten.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "game/puzzle_ui/action_receiver.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class PanelMoreHeart : public engine::Behaviour, public ActionReceiver {
  public:
    static constexpr int kVideoHearts = 3;

    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnClose1;
    engine::Handle<engine::Button> btnVideo;
    engine::Handle<engine::Text> txtTime;
    engine::Handle<engine::Text> txtHeartCurrent;
    engine::Handle<engine::Text> txtHeartTotal;
    int time = 0;  // seconds shown

    void Start() override;
    void OnEnable() override;

    // time = "TimeCountDownHeart" (default 0); "+1 Heart in mm:ss".
    void ShowTimeCountDown();
    // The balance; the countdown hidden at 10 or more hearts.
    void SetStt();
    void WatchVideoToGetHeart();
    // The video's reward: +3 hearts (no cap).
    void CallBackVideo();
    // Time scale 1; posts ActiveDuoc; hides the panel.
    void Close();

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    engine::Coroutine CountDown();
    static const std::array<NamedAction<PanelMoreHeart>, 3> kActions;
};

}  // namespace game

#pragma once
// The rate panel: five stars; five lead to the app's store page, fewer to a feedback page
// whose text goes to the social network's feedback event. Closing always returns to the star
// page; the star choice is kept for the next opening within the scene (the panel sets its
// stars up only when it first starts). Opened by the puzzle HUD at the first win from level
// 10 on and by the settings panel's rate button.

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "game/puzzle_ui/action_receiver.h"

namespace engine {
class Button;
class Image;
class Object;
class TextInput;
}  // namespace engine

namespace game {

class PanelRate : public engine::Behaviour, public ActionReceiver {
  public:
    static constexpr int kStars = 5;

    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnClose1;
    engine::Handle<engine::Button> btnClose2;
    engine::Handle<engine::Button> btnConfirm;
    std::vector<engine::Handle<engine::Image>> ImgbtnStar;  // the five stars
    engine::Color spriteStarOff{0.36f, 0.42f, 0.54f, 1};
    engine::Color spriteStarOn{1.0f, 0.78f, 0.24f, 1};
    int StarNum = 0;                              // stars chosen, 1 to 5
    engine::Handle<engine::Object> RateStar;      // the star page
    engine::Handle<engine::Object> SendFeedBack;  // the feedback page
    engine::Handle<engine::TextInput> FieldFeedBack;
    // The app's listing in the platform's store, opened for five stars.
    std::string storeUrl = "https://latchlands.example.com/store";

    void Start() override;

    void SetStar(int index);
    void Confirm();
    void SendMessageFeedBack();
    void ClosePanel();

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    void SetStar0() { SetStar(0); }
    void SetStar1() { SetStar(1); }
    void SetStar2() { SetStar(2); }
    void SetStar3() { SetStar(3); }
    void SetStar4() { SetStar(4); }
    void PaintStars(int lastOn);
    static const std::array<NamedAction<PanelRate>, 8> kActions;
};

}  // namespace game

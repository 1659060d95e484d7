#pragma once
// The panel that announces a newly opened skill. Each time it becomes visible it plays the
// unlock sound and its reveal: the panel's animation ("unlock_skill", then "duy_tri" looping),
// and 2 s of real time later the skill's picture growing in, then its name and what it does,
// and 0.5 s after them the OK button. Which skill it shows is the adventure HUD's
// `unlockSkillnum` (1 Thunder Strike, otherwise Flame Slash). OK hides it again, unless the
// HUD has asked for the other skill meanwhile (both found open at once): then the reveal
// plays again for that one. Hiding it stops the reveal wherever it is.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Object;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class PanelUnlockSkill : public engine::Behaviour {
  public:
    static constexpr double kRevealDelay = 2.0;  // real time, before the picture
    static constexpr double kButtonDelay = 0.5;  // real time, after name and info
    static constexpr float kGrowSeconds = 0.2f;  // game time
    static constexpr float kHoldDelay = 3.333f;  // "duy_tri" after "unlock_skill"

    engine::Handle<engine::SkeletonGraphic> skeletonGraphic;
    engine::Handle<engine::Object> imgSkill;  // the picture's frame; holds both pictures
    engine::Handle<engine::Text> txtSkillName;
    engine::Handle<engine::Text> txtSkillInfo;
    engine::Handle<engine::Button> btnOk;
    engine::Handle<engine::Object> Skill1Sprite;
    engine::Handle<engine::Object> Skill2Sprite;

    void Start() override;
    void OnEnable() override;

    // The reveal for skill `skillnum` (1 or 2): what becoming visible runs with the HUD's
    // value.
    void ShowPanel(int skillnum);
    void ClosePanel();

  private:
    engine::Coroutine _Reveal();
    int shown_ = 0;  // the skill on screen
};

}  // namespace game

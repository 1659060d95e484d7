#pragma once
// One skill card of the stats tab: "Thunder Strike" (Skill1, open from upgrade level 30) or
// "Flame Slash" (Skill2, from 100). Locked below its level; open, it shows the skill's level,
// damage, mana, cooldown and the next level's damage in colour-tagged lines, and the price of
// the next level (or "Max" with the button off at `maxlevel`). The first refresh that finds
// the skill open announces it once for the life of the saved game (ShowPanelUnlockSkill with
// 1 or 2).
//
// Upgrade raises the skill one level for its price, never past the hero's upgrade level
// ("Hero level is not enough") nor without the coins ("Not Enough coins").
//
// A cast (CountDownSkill1 or CountDownSkill2) during a fight ("AdvState" 2 or 3) runs the
// card's cooldown dial: the seconds left and a radial fill, in steps of 1/16 s of game time,
// hidden when the cooldown ends. A dial whose card was off screen goes on from the time the
// cooldown still has when the card shows again.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

enum class SkillType { Skill1 = 0, Skill2 = 1 };

class SkillItem : public engine::Behaviour {
  public:
    static constexpr double kDialStep = 0.0625;  // game seconds

    SkillType skillType = SkillType::Skill1;
    engine::Handle<engine::Text> txtSkillName;
    engine::Handle<engine::Text> txtSkillDame;
    engine::Handle<engine::Text> txtSkillMana;
    engine::Handle<engine::Text> txtSkillCountDown;
    engine::Handle<engine::Text> txtSkillNextLevel;
    engine::Handle<engine::Text> txtPriceUpgrade;
    engine::Handle<engine::Button> btnUpgradeSkill;
    engine::Handle<engine::Image> imgCountDown;
    engine::Handle<engine::Text> txtCountTime;
    bool unlocked = false;
    engine::Handle<engine::Object> ObjLock;
    engine::Handle<engine::Object> ObjUnLocked;
    int maxlevel = 20;
    float countdowntTime = 0;
    float countTime = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void GetSetStt();
    void UpgragdeSkill();
    void CountDownSkill();

    // The upgrade level the skill opens at: 30 or 100.
    int UnlockLevel() const;
    // 1 or 2.
    int SkillNumber() const { return skillType == SkillType::Skill1 ? 1 : 2; }
    bool DialRunning() const { return dial_ != 0; }

  private:
    engine::Coroutine _CountDown();
    void HideDial();
    engine::CoroutineId dial_ = 0;
    double hiddenAt_ = -1;  // game time the card went off screen with its dial running
};

}  // namespace game

#pragma once
// The adventure hero: walks right toward the enemy lanes, stops where its range touches one
// (HeroRangeAttack) and strikes that lane in a loop, every blow hitting every enemy of the
// lane. Between normal blows it casts its two skills once unlocked (upgrade level 30 and 100),
// paid with mana and off cooldown. It takes the blows enemies and projectiles send (DameToHero)
// and falls when its health runs out.
//
// Stats come from the hero table (DataManager::instance) by upgrade level
// ("LevelUpgradleHeroAdv"), raised 20 % by each running booster; skills from the two skill
// tables by "Skill1HeroLevel" / "Skill2HeroLevel". The look is the skin "skin" + (level / 50
// + 1), saved as "CurSkinHero"; from level 550 on it no longer changes.
//
// Damage taken: a blow above the defence costs (blow − def), any other a flat 10. In training
// ("AdvState" 1) the hero loses nothing, but every blow still gives 1 mana.
//
// Attack loop, one pass every 1.3 s: skill 1 when ready, else skill 2 when ready, else a normal
// strike ("atk1" or "atk2" by a draw). A strike's "atk" event lands it: a normal one sends
// `atk` on the fought lane's damage event, 16 % of them critical ("c" + atk × critRateDame);
// a skill sends "c" + atk × Dam_skill once per cast, skill 1 on the fought lane, skill 2 on
// all three. The draws use the World's seeded random source.
//
// A resume right after the home scene started (the controller's NewLoadScene) waits 3.25 s
// before HeroRun, as a fight does.
//
// Bus: listens to DameToHero, FirstPlay, Fight, ContinueFightAfk, UpgradeHero, BuffAtk/Def/Hp
// and AddMana; posts DameToLane1..3, HeroSkill1/2, CountDownSkill1/2, HeroRun, HeroStop and,
// on death, ShowLoseStageAdv or ShowClearStage. Every wait and tween is in scaled game time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "game/core/event_id.h"
#include "game/data/data_manager.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class HeroAdv : public engine::Behaviour {
  public:
    static constexpr float kWalkDelay = 3.25f;     // before HeroRun, after Fight or a resume
    static constexpr float kPassWait = 1.3f;       // between passes of the attack loop
    static constexpr int kCritChancePercent = 16;  // the hit roll's fixed critical chance
    static constexpr float kBoosterRaise = 1.2f;
    static constexpr int kSkinBand = 50;        // levels per skin
    static constexpr int kLastSkinLevel = 550;  // from here on the skin stays
    static constexpr int kSkill1Unlock = 30;
    static constexpr int kSkill2Unlock = 100;
    static constexpr float kFlatDamage = 10;  // taken when the defence matches the blow
    static constexpr float kTextRise = 2.4f;  // the damage number's local rise target y
    static constexpr float kTextTime = 1.0f;
    static constexpr float kTextFadeAlpha = 0.2f;
    static constexpr engine::Vec2 kResetPosition{-5.f, -1.37f};

    // --- tunables ---
    engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
    float speed = 2.f;  // units per second of scaled time
    bool idle = false;  // forces the idle animation every frame; nothing sets it
    engine::Handle<engine::SpriteRenderer> HpBar;  // fills; their parents are shown or hidden
    engine::Handle<engine::SpriteRenderer> manaBar;
    std::vector<engine::Handle<engine::TextMesh>> textDame;  // the damage number pool

    // --- state ---
    bool run = false;
    bool attack = false;
    int level = 0;
    bool die = false;
    float hp = 0, starthp = 0;
    float atk = 0, startatk = 0, def = 0, startdef = 0;
    float critRate = 0;      // shown by the stats panel; the hit roll uses the fixed 16 %
    float critRateDame = 0;  // the multiplier of a critical blow
    const DataHeroAdv* dataHeroAdv = nullptr;
    int fightCurrentLane = 0;
    bool usedBoosterAtk = false, usedBoosterDef = false, usedBoosterHp = false;
    int hitAtk = 0;  // 0 while the strike is "atk1", 1 for "atk2"
    int skill = 0;   // the skill being cast: 0 skill 1, 1 skill 2
    float mana = 0;
    float CountDownSkill1 = 0, CountDownSkill2 = 0;
    int level_skill1 = 0, level_skill2 = 0;
    bool isSkill1unlock = false, isSkill2unlock = false;
    int skilling = 0;  // 1 once the current cast has dealt its damage

    void Awake() override;
    void Start() override;
    void Update() override;

    // Stats of the saved upgrade level (also stored in `level`, with its skin).
    void LoadData();
    // Stats of row _level − 1 at full health, booster flags cleared then boosters applied. A
    // level outside the table is logged and changes nothing.
    void LoadData(int _level);
    void Setup(int _level);
    // Level 1 with its skin and stats; upgrade level and both skill levels saved as 1.
    void SetUpFirstPlay();
    // Unlock flags (only ever turn on) and the skill levels from the store.
    void GetSttSkill();
    // The stats of _level keeping the damage already taken; skin of the new level.
    void UpdateDataUpgrade(int _level);
    // Raises the stats 20 % once per running booster whose bonus is not yet applied.
    void UpdateBooster();
    // True while the booster whose remaining-seconds key is `booster` and start key is
    // `timeBooster` runs.
    bool CheckTimeBooster(std::string_view booster, std::string_view timeBooster) const;
    void AddMana();
    void ShowHpBar();
    void ShowManaBar();
    // Shows "-" + amount on the first hidden text of the pool; nothing when all are busy.
    void ShowTextDame(float dame);
    void LoadSkin(int _level);
    void Fight();
    void ContinueFightAfk();
    void Run();
    void Idle();
    // Starts the attack loop when fighting and alive; a loop already running goes on alone.
    void Attack();
    void ChangeHP(float dame);
    void Die();
    void Win();
    void ResetHero();

    // The skin a level shows, or 0 from kLastSkinLevel on (the skin stays).
    static int SkinNumber(int _level);
    // The damage a blow of `dame` costs against `def`.
    static float DamageTaken(float dame, float def);
    // The lane damage event of lane 0, 1 or 2.
    static EventID LaneEvent(int lane);

  private:
    enum class StrikeHandler { None, Normal, Skill };

    engine::Coroutine _Walk();
    engine::Coroutine _ResumeWalk();
    engine::Coroutine _AttackLoop();
    engine::Coroutine _ResetCooldown(int which, float seconds);
    void AttackPass();
    void OnAnimationEvent(std::string_view name);
    void NormalStrike();
    void SkillStrike();
    void StopRoutines();
    void Play(std::string_view animation, bool loop);
    void PlayStrike(std::string_view animation, float idleDelay, StrikeHandler handler);
    std::string_view CurrentAnimation() const;
    const SkillHeroProperties* SkillRow(int which) const;
    const HeroProperties* HeroRow(int _level) const;
    void SetBarShown(engine::SpriteRenderer* bar, bool shown);
    void SetBarFill(engine::SpriteRenderer* bar, engine::Vec2 full, float fraction);

    engine::Vec2 hpBarFull_, manaBarFull_;
    std::vector<engine::Vec3> textRest_;  // each pool text's resting local position
    StrikeHandler strikeHandler_ = StrikeHandler::None;
    std::string strikeAnimation_;  // the animation whose "atk" the handler answers
    bool attackLooping_ = false;
};

}  // namespace game

/*
 * Runs the hero's side of a lane fight, from loading stats to walking, striking, being hurt and
 * dying. Awake hooks the skeleton's events and Start subscribes to the dispatcher, through which
 * most of the other methods are reached. The attack loop picks a strike and pays for it in
 * AttackPass, but the damage leaves only when the animation's "atk" event reaches
 * OnAnimationEvent. Blows from enemies come back through ChangeHP, which also feeds the mana that
 * skills spend. The flags run, attack and die steer Update and the loop, and StopRoutines must be
 * used to cut coroutines short.
 */
#include "game/adventure/hero_adv.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/sprite/text_mesh.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "game/adventure/adventure_manager.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/battle_limits.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"
#include "game/economy/booster_manager.h"

namespace game {
namespace {

// Where each animation's queued idle starts, counted from the strike's start.
constexpr float kIdleAfterSkill1 = 1.067f;
constexpr float kIdleAfterSkill2 = 1.6f;
constexpr float kIdleAfterAtk1 = 1.1f;
constexpr float kIdleAfterAtk2 = 1.033f;
const engine::Color kUntinted{1, 1, 1, 1};
constexpr int kLaneCount = 3;  // skill 2 strikes every lane of the block

// The float's shortest decimal form: 12 for 12.0, 37.5 for 37.5.
std::string DecimalText(float value) {
    // Damage goes to the lanes as text, so that a leading "c" can mark the boosted blows.
    return fmt::format("{}", value);
}

}  // namespace

// Integer division groups levels into bands: levels below kSkinBand give skin 1 and the next band
// gives skin 2. From kLastSkinLevel on the result is 0, which LoadSkin takes as "keep the present
// skin".
int HeroAdv::SkinNumber(int _level) {
    if (_level >= kLastSkinLevel) return 0;
    return _level / kSkinBand + 1;
}

// A blow of 27.2 against a defence of 25 takes 2.2. One of exactly 25 does not exceed the defence
// and takes kFlatDamage.
float HeroAdv::DamageTaken(float dame, float defence) {
    return defence < dame ? dame - defence : kFlatDamage;
}

// Lanes count from 0 while the event names count from 1. A value other than 1 or 2 falls to the
// first lane.
EventID HeroAdv::LaneEvent(int lane) {
    switch (lane) {
        case 1:
            return EventID::DameToLane2;
        case 2:
            return EventID::DameToLane3;
        default:
            return EventID::DameToLane1;
    }
}

void HeroAdv::Awake() {
    // The full sizes must be read before the first fill, because SetBarFill scales from them and
    // not from the bar's current, perhaps already shortened, size.
    if (auto* bar = HpBar.Get()) hpBarFull_ = bar->Size();
    if (auto* bar = manaBar.Get()) manaBarFull_ = bar->Size();
    // A missing text still gets an entry, so that textRest_ keeps the same indices as textDame.
    for (const auto& text : textDame)
        textRest_.push_back(text ? text->GetTransform().LocalPosition() : engine::Vec3{});
    if (auto* skeleton = skeletonAnimation.Get()) {
        // The callback holds a handle instead of a bare this, so an event that comes after the
        // hero is gone does nothing.
        skeleton->onEvent = [me = engine::HandleOf(this)](std::string_view name) {
            if (HeroAdv* hero = me.Get()) hero->OnAnimationEvent(name);
        };
    } else {
        engine::log::Error("HeroAdv '{}': skeletonAnimation is not set", Name());
    }
}

void HeroAdv::Start() {
    using E = EventDispatcherExtension;
    // Enemies may send the damage as a float or an int; both end up in ChangeHP as a float.
    E::RegisterListener(this, EventID::DameToHero, [this](const EventParam& p) {
        if (const auto* f = std::get_if<float>(&p))
            ChangeHP(*f);
        else if (const auto* i = std::get_if<int>(&p))
            ChangeHP(static_cast<float>(*i));
        else
            engine::log::Error("HeroAdv '{}': a blow without its damage", Name());
    });
    E::RegisterListener(this, EventID::FirstPlay, [this] { SetUpFirstPlay(); });
    E::RegisterListener(this, EventID::Fight, [this] { Fight(); });
    E::RegisterListener(this, EventID::ContinueFightAfk, [this] { ContinueFightAfk(); });
    E::RegisterListener(this, EventID::UpgradeHero, [this](const EventParam& p) {
        // This reads the skill levels from the store, so whoever posts the event must have written
        // them beforehand.
        GetSttSkill();
        if (const auto* l = std::get_if<int>(&p))
            UpdateDataUpgrade(*l);
        else
            engine::log::Error("HeroAdv '{}': UpgradeHero without the new level", Name());
    });
    for (EventID buff : {EventID::BuffAtk, EventID::BuffDef, EventID::BuffHp})
        E::RegisterListener(this, buff, [this] { UpdateBooster(); });
    E::RegisterListener(this, EventID::AddMana, [this] { AddMana(); });

    // The table has to be in place before LoadData below, which finds its row in it.
    if (DataManager* data = DataManager::instance.In(GetWorld()).handle.Get())
        dataHeroAdv = data->dataHeroAdv.table;
    if (!dataHeroAdv)
        engine::log::Error(
            "HeroAdv '{}': no hero table (no DataManager in the scene, or it "
            "has none)",
            Name());
    // Without a saved level no stats are loaded here; SetUpFirstPlay supplies them when FirstPlay
    // arrives.
    if (AdventureStoreOf(GetWorld()).HasKey(KeySave::LevelUpgradleHeroAdv)) LoadData();
    GetSttSkill();
}

void HeroAdv::Update() {
    const float dt = GetWorld().Clock().DeltaTime();
    if (run && !die) {
        // The name is compared first because setting the animation on every frame would keep
        // restarting it.
        if (CurrentAnimation() != "run_riu") Play("run_riu", true);
        engine::Transform& t = GetTransform();
        engine::Vec3 p = t.LocalPosition();
        // The cap limits a long frame: at speed 2, a frame of 0.016 s moves 0.032, while one of 1
        // s moves 1 and not 2.
        p.x += std::min(1.f, speed * dt);  // toward a point 1 unit ahead
        t.SetLocalPosition(p);
    }
    if (idle && CurrentAnimation() != "idle_riu") Play("idle_riu", true);
}

// Levels start at 1 and rows at 0, so level 1 reads row 0. A level outside the table is logged and
// gives null, which callers must check.
const HeroProperties* HeroAdv::HeroRow(int _level) const {
    if (!dataHeroAdv || _level < 1 ||
        static_cast<size_t>(_level) > dataHeroAdv->listdataHero.size()) {
        engine::log::Error("HeroAdv '{}': upgrade level {} is not in the hero table ({} rows)",
                           Name(), _level, dataHeroAdv ? dataHeroAdv->listdataHero.size() : 0);
        return nullptr;
    }
    return &dataHeroAdv->listdataHero[static_cast<size_t>(_level - 1)];
}

// Here which is 0 for skill 1 and 1 for skill 2. A skill level of 0, the default when nothing is
// saved, counts as out of range, so AttackPass asks only after checking the unlock flag.
const SkillHeroProperties* HeroAdv::SkillRow(int which) const {
    const DataManager* data = DataManager::instance.In(GetWorld()).handle.Get();
    const DataSkillHero* table =
        data ? (which == 0 ? data->dataSkill1Hero.table : data->dataSkill2Hero.table) : nullptr;
    const int skillLevel = which == 0 ? level_skill1 : level_skill2;
    if (!table || skillLevel < 1 ||
        static_cast<size_t>(skillLevel) > table->listdataSkillHero.size()) {
        engine::log::Error("HeroAdv '{}': skill {} level {} is not in its table ({} rows)", Name(),
                           which + 1, skillLevel, table ? table->listdataSkillHero.size() : 0);
        return nullptr;
    }
    return &table->listdataSkillHero[static_cast<size_t>(skillLevel - 1)];
}

void HeroAdv::LoadData() {
    level = AdventureStoreOf(GetWorld()).GetInt(KeySave::LevelUpgradleHeroAdv, 0);
    LoadSkin(level);
    LoadData(level);
}

void HeroAdv::LoadData(int _level) {
    const HeroProperties* row = HeroRow(_level);
    // With no row the hero keeps the stats it had.
    if (!row) return;
    atk = startatk = static_cast<float>(row->Atk);
    hp = starthp = static_cast<float>(row->Hp);
    def = startdef = static_cast<float>(row->Def);
    critRate = static_cast<float>(row->CritRate);
    critRateDame = static_cast<float>(row->CritDame);
    // The stats are now bare table values, so the flags are cleared to let UpdateBooster apply
    // running boosters again. Left set, they would make it skip the raise.
    usedBoosterAtk = usedBoosterDef = usedBoosterHp = false;
    UpdateBooster();
    ShowHpBar();
}

void HeroAdv::Setup(int _level) {
    LoadSkin(_level);
    LoadData(_level);
}

// Starts a new save at level 1 for the hero and both skills. The three values are set first and
// then written with one Save.
void HeroAdv::SetUpFirstPlay() {
    level = 1;
    LoadSkin(1);
    LoadData(1);
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    store.SetInt(KeySave::LevelUpgradleHeroAdv, 1);
    store.SetInt(KeySave::Skill1HeroLevel, 1);
    store.SetInt(KeySave::Skill2HeroLevel, 1);
    store.Save();
}

void HeroAdv::GetSttSkill() {
    const engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    const int upgrade = store.GetInt(KeySave::LevelUpgradleHeroAdv, 0);
    // The unlock flags are only ever raised here; a lower saved level does not lock a skill again.
    if (upgrade >= kSkill1Unlock) isSkill1unlock = true;
    if (upgrade >= kSkill2Unlock) isSkill2unlock = true;
    level_skill1 = store.GetInt(KeySave::Skill1HeroLevel, 0);
    level_skill2 = store.GetInt(KeySave::Skill2HeroLevel, 0);
}

void HeroAdv::UpdateDataUpgrade(int _level) {
    const HeroProperties* row = HeroRow(_level);
    if (!row) return;
    usedBoosterAtk = usedBoosterDef = usedBoosterHp = false;
    const float full = static_cast<float>(row->Hp);
    // With starthp 100, hp 70 and a new full value of 120, this gives 120 - 100 + 70 = 90, still
    // 30 short. It needs the old starthp, so it must run before the next line.
    hp = std::min(full, full - starthp + hp);  // the damage already taken carries over
    starthp = full;
    atk = startatk = static_cast<float>(row->Atk);
    def = startdef = static_cast<float>(row->Def);
    critRate = static_cast<float>(row->CritRate);
    critRateDame = static_cast<float>(row->CritDame);
    level = _level;
    UpdateBooster();
    ShowHpBar();
    LoadSkin(_level);
}

// Finds the booster type whose two save keys match the arguments, then asks BoosterManager whether
// it is active. An unknown pair is logged and counts as inactive.
bool HeroAdv::CheckTimeBooster(std::string_view booster, std::string_view timeBooster) const {
    for (BoosterType type : {BoosterType::Atk, BoosterType::Def, BoosterType::Hp}) {
        const BoosterKeys* keys = BoosterManager::KeysOf(type);
        if (keys && keys->seconds == booster && keys->start == timeBooster)
            return BoosterManager::IsActive(GetWorld(), type);
    }
    engine::log::Error("HeroAdv '{}': no booster keeps its time in \"{}\" / \"{}\"", Name(),
                       booster, timeBooster);
    return false;
}

// Runs on each buff event and after each load, so a flag per booster keeps the raise from being
// multiplied in twice. Current and starting values rise together: a hero at half health stays at
// half on the bar.
void HeroAdv::UpdateBooster() {
    if (!usedBoosterAtk &&
        CheckTimeBooster(KeySave::TimeBoosterAtk, KeySave::TimeStartBoosterAtk)) {
        usedBoosterAtk = true;
        atk *= kBoosterRaise;
        startatk *= kBoosterRaise;
    }
    if (!usedBoosterDef &&
        CheckTimeBooster(KeySave::TimeBoosterDef, KeySave::TimeStartBoosterDef)) {
        usedBoosterDef = true;
        def *= kBoosterRaise;
        startdef *= kBoosterRaise;
    }
    if (!usedBoosterHp && CheckTimeBooster(KeySave::TimeBoosterHp, KeySave::TimeStartBoosterHp)) {
        usedBoosterHp = true;
        hp *= kBoosterRaise;
        starthp *= kBoosterRaise;
    }
    ShowHpBar();
}

void HeroAdv::AddMana() {
    mana = std::min(mana + 1, kMaxMana);
}

void HeroAdv::SetBarFill(engine::SpriteRenderer* bar, engine::Vec2 full, float fraction) {
    // The fraction is clamped, so a value above full cannot stretch the bar past its frame.
    if (bar) bar->SetSize({full.x * std::clamp(fraction, 0.f, 1.f), full.y});
}

void HeroAdv::SetBarShown(engine::SpriteRenderer* bar, bool shown) {
    if (!bar) return;
    // Switching the parent hides or shows everything under it along with the fill.
    if (engine::Object* parent = bar->GetObject().Parent()) parent->SetActive(shown);
}

void HeroAdv::ShowHpBar() {
    // This corrects hp itself and not just the picture, so later readers never see the negative
    // value. A starthp of 0 draws an empty bar instead of dividing by zero.
    if (hp < 0) hp = 0;
    SetBarFill(HpBar.Get(), hpBarFull_, starthp > 0 ? hp / starthp : 0);
}

void HeroAdv::ShowManaBar() {
    if (mana < 0) mana = 0;
    SetBarFill(manaBar.Get(), manaBarFull_, mana / kMaxMana);
}

// The texts form a small pool in which an inactive object is a free one. The first free text takes
// the number; when all are in use, the blow shows none.
void HeroAdv::ShowTextDame(float dame) {
    for (size_t i = 0; i < textDame.size(); ++i) {
        engine::TextMesh* text = textDame[i].Get();
        if (!text || text->GetObject().ActiveSelf()) continue;
        engine::Object& object = text->GetObject();
        auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
        // Tweens left on a reused text would fight with the new ones over its position and colour.
        if (tweens) tweens->KillAllOf(object);
        object.SetActive(true);
        // Six significant digits, as a float's default text: a blow's 27.2 - 25 reads "-2.2",
        // not the float's exact "-2.1999989".
        text->text = fmt::format("-{:.6g}", dame);
        if (!tweens) return;
        tweens->MoveLocal(object, engine::Vec2{0, kTextRise}, kTextTime)
            .SetEase(engine::Ease::Linear);
        // The end of the fade returns the text to its rest position and colour and deactivates it,
        // which frees it for another blow. The rest position is copied into the callback, so it
        // does not depend on the hero still existing.
        tweens->Fade(*text, kTextFadeAlpha, kTextTime)
            .OnComplete([h = engine::HandleOf(text), rest = textRest_[i]] {
                engine::TextMesh* done = h.Get();
                if (!done) return;
                done->GetTransform().SetLocalPosition(rest);
                done->SetColor(kUntinted);
                done->GetObject().SetActive(false);
            });
        return;
    }
}

void HeroAdv::LoadSkin(int _level) {
    const int s = SkinNumber(_level);
    if (s <= 0) return;
    engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    // The skin number is saved even when there is no skeleton to show it on.
    store.SetInt(KeySave::CurSkinHero, s);
    store.Save();
    if (auto* skeleton = skeletonAnimation.Get()) {
        skeleton->SetSkin(fmt::format("skin{}", s));
        skeleton->SetToSetupPose();
    }
}

void HeroAdv::Fight() {
    // A hero already walking must not start a second walk, which would post HeroRun twice.
    if (!run) StartCoroutine(_Walk());
    SetBarShown(HpBar.Get(), true);
    SetBarShown(manaBar.Get(), true);
    ShowHpBar();
    ShowManaBar();
}

engine::Coroutine HeroAdv::_Walk() {
    // The flag goes up before the wait, so Update moves the hero during kWalkDelay and HeroRun
    // follows later.
    run = true;
    co_await engine::WaitForSeconds(kWalkDelay);
    EventDispatcherExtension::PostEvent(this, EventID::HeroRun);
}

void HeroAdv::ContinueFightAfk() {
    LoadSkin(level);
    // Loading the row again also refills hp, so the hero resumes at full health.
    LoadData(level);
    die = false;
    if (!run) {
        run = true;
        const AdventureManager* manager = AdventureManager::instance.In(GetWorld()).handle.Get();
        // In a newly loaded scene HeroRun waits for kWalkDelay; otherwise it goes out at once.
        if (manager && manager->NewLoadScene)
            StartCoroutine(_ResumeWalk());
        else
            EventDispatcherExtension::PostEvent(this, EventID::HeroRun);
    }
    // In this state ChangeHP takes no health, and the bars are hidden to match.
    if (AdvStateOf(GetWorld()) == 1) {
        SetBarShown(HpBar.Get(), false);
        SetBarShown(manaBar.Get(), false);
    }
}

engine::Coroutine HeroAdv::_ResumeWalk() {
    co_await engine::WaitForSeconds(kWalkDelay);
    // The flag is cleared only once the delay has passed; the manager is looked up again because
    // it may have gone during the wait.
    if (AdventureManager* manager = AdventureManager::instance.In(GetWorld()).handle.Get())
        manager->NewLoadScene = false;
    EventDispatcherExtension::PostEvent(this, EventID::HeroRun);
}

// Only raises the flag: Update does the moving and picks the animation, and unlike Fight no
// HeroRun is posted.
void HeroAdv::Run() {
    run = true;
}

void HeroAdv::Idle() {
    // This does not touch the run flag, so while that is set Update puts "run_riu" back.
    Play("idle_riu", true);
}

void HeroAdv::Attack() {
    // Without attackLooping_, a repeated call would start a second loop and double the rate of
    // strikes.
    if (!attack || die || attackLooping_) return;
    StartCoroutine(_AttackLoop());
}

engine::Coroutine HeroAdv::_AttackLoop() {
    attackLooping_ = true;
    while (attack) {
        if (!die) AttackPass();
        // Checked again after the pass so that a fight that has ended does not hold the loop
        // through another wait.
        if (!attack || die) break;
        co_await engine::WaitForSeconds(kPassWait);
    }
    attackLooping_ = false;
}

// Tries skill 1, then skill 2, then a normal strike. A skill that is locked, cooling down, without
// a row or too expensive falls through to the next choice.
void HeroAdv::AttackPass() {
    if (isSkill1unlock && CountDownSkill1 <= 0) {
        if (const SkillHeroProperties* row = SkillRow(0); row && mana >= row->Mana_use) {
            // Returning before anything is spent keeps a cast still on screen from being paid for
            // twice.
            if (CurrentAnimation() == "skill1") return;
            skill = 0;
            // Zero arms the cast for one hit; SkillStrike sets it to 1 when the hit is used.
            skilling = 0;
            mana -= static_cast<float>(row->Mana_use);
            ShowManaBar();
            CountDownSkill1 = static_cast<float>(row->Cooldown);
            EventDispatcherExtension::PostEvent(this, EventID::CountDownSkill1);
            // StopRoutines ends this coroutine as well, after which only ResetHero brings the
            // cooldown back to 0.
            StartCoroutine(_ResetCooldown(0, CountDownSkill1));
            PlayStrike("skill1", kIdleAfterSkill1, StrikeHandler::Skill);
            return;
        }
    }
    if (isSkill2unlock && CountDownSkill2 <= 0) {
        if (const SkillHeroProperties* row = SkillRow(1); row && mana >= row->Mana_use) {
            // The second skill's animation is named "skill3", and this check must use the same
            // name as PlayStrike below.
            if (CurrentAnimation() == "skill3") return;
            skill = 1;
            skilling = 0;
            mana -= static_cast<float>(row->Mana_use);
            ShowManaBar();
            CountDownSkill2 = static_cast<float>(row->Cooldown);
            EventDispatcherExtension::PostEvent(this, EventID::CountDownSkill2);
            StartCoroutine(_ResetCooldown(1, CountDownSkill2));
            PlayStrike("skill3", kIdleAfterSkill2, StrikeHandler::Skill);
            return;
        }
    }
    const float v = GetWorld().Rng().Value();
    // A draw of exactly 0.5 gives "atk2".
    const bool first = v > 0.5f;
    const std::string_view strike = first ? "atk1" : "atk2";
    // If the drawn strike is still playing, this pass does nothing and the loop draws again after
    // kPassWait.
    if (CurrentAnimation() == strike) return;
    // NormalStrike reads this later to pick the matching sound.
    hitAtk = first ? 0 : 1;
    PlayStrike(strike, first ? kIdleAfterAtk1 : kIdleAfterAtk2, StrikeHandler::Normal);
}

// The field holds the whole cooldown until the wait ends and then drops to 0; it does not count
// down in between, so it only tells ready from not ready.
engine::Coroutine HeroAdv::_ResetCooldown(int which, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    (which == 0 ? CountDownSkill1 : CountDownSkill2) = 0;
}

// Records which handler should answer the strike before the animation starts, so that its "atk"
// event finds both fields set. It drives the skeleton directly because Play would clear the
// handler.
void HeroAdv::PlayStrike(std::string_view animation, float idleDelay, StrikeHandler handler) {
    strikeHandler_ = handler;
    strikeAnimation_ = std::string(animation);
    if (auto* skeleton = skeletonAnimation.Get()) {
        skeleton->SetAnimation(animation, false);
        skeleton->AddAnimation("idle_riu", false, idleDelay);
    }
}

void HeroAdv::OnAnimationEvent(std::string_view name) {
    // A strike's handler answers the "atk" of the animation it was played with only.
    if (name != "atk" || die || CurrentAnimation() != strikeAnimation_) return;
    // After Play the handler is None, which matches neither branch, so an event then lands
    // nothing.
    if (strikeHandler_ == StrikeHandler::Normal)
        NormalStrike();
    else if (strikeHandler_ == StrikeHandler::Skill)
        SkillStrike();
}

void HeroAdv::NormalStrike() {
    const int r = GetWorld().Rng().RangeInt(0, 100);
    std::string text;
    // If kCritChancePercent were 20, draws from 0 to 79 would be normal and those from 80 up
    // critical.
    if (r < 100 - kCritChancePercent) {
        PlaySound(GetWorld(), hitAtk == 1 ? SoundId::HeroAtk2 : SoundId::HeroAtk1);
        text = DecimalText(atk);
    } else {
        PlaySound(GetWorld(), SoundId::HeroAtkCrit);
        // With atk 10 and critRateDame 1.5 the lane receives "c15".
        text = fmt::format("c{}", atk * critRateDame);
    }
    EventDispatcherExtension::PostEvent(this, LaneEvent(fightCurrentLane), text);
}

void HeroAdv::SkillStrike() {
    // One cast lands once, even if its animation fires "atk" several times.
    if (skilling != 0) return;
    skilling = 1;
    // The row is read again at impact, so the skill's level at that moment sets the damage.
    const SkillHeroProperties* row = SkillRow(skill);
    if (!row) return;
    const std::string text = fmt::format("c{}", atk * static_cast<float>(row->Dam_skill));
    if (skill == 1) {
        PlaySound(GetWorld(), SoundId::Skill2);
        EventDispatcherExtension::PostEvent(this, EventID::HeroSkill2);
        // Skill 2 sends the full damage to each lane, while skill 1 below hits only the lane being
        // fought in.
        for (int lane = 0; lane < kLaneCount; ++lane)
            EventDispatcherExtension::PostEvent(this, LaneEvent(lane), text);
    } else {
        EventDispatcherExtension::PostEvent(this, EventID::HeroSkill1);
        PlaySound(GetWorld(), SoundId::Skill1);
        EventDispatcherExtension::PostEvent(this, LaneEvent(fightCurrentLane), text);
    }
}

void HeroAdv::ChangeHP(float dame) {
    // Mana is gained before the state check, so a blow that takes no health still pays toward a
    // skill.
    mana = std::min(mana + 1, kMaxMana);
    ShowManaBar();
    if (AdvStateOf(GetWorld()) == 1) return;
    const float taken = DamageTaken(dame, def);
    hp -= taken;
    PlaySound(GetWorld(), SoundId::HeroAdvHurt);
    ShowHpBar();
    ShowTextDame(taken);
    if (hp <= 0) {
        hp = 0;
        die = true;
        attack = false;
        // Ends the attack loop and any pending walk or cooldown before the death is announced, so
        // none of them acts for a dead hero.
        StopRoutines();
        Die();
    }
}

void HeroAdv::Die() {
    const engine::SettingsStore& store = AdventureStoreOf(GetWorld());
    // The gap between the two saved stages picks the screen: 12 against 10 gives 2 and shows
    // ShowClearStage, while 11 against 10 gives 1 and shows ShowLoseStageAdv.
    const int beyond = store.GetInt(KeySave::CurStage, 0) - store.GetInt(KeySave::LastStage, 0);
    EventDispatcherExtension::PostEvent(
        this, beyond < 2 ? EventID::ShowLoseStageAdv : EventID::ShowClearStage);
    // Set here too, so that Die is complete without ChangeHP having run first.
    die = true;
    attack = false;
    if (CurrentAnimation() != "die_riu") Play("die_riu", false);
    PlaySound(GetWorld(), SoundId::HeroAdvDie);
}

void HeroAdv::Win() {
    // The loop sees this at its next check and ends by itself; cooldown coroutines keep running.
    attack = false;
    // With run still set, Update would replace "win_riu" with the running animation.
    run = false;
    if (CurrentAnimation() != "win_riu") Play("win_riu", true);
    PlaySound(GetWorld(), SoundId::HeroWin);
}

// Prepares the hero for another run but leaves hp alone; LoadData is what refills it.
void HeroAdv::ResetHero() {
    die = run = idle = false;
    mana = 0;
    ShowManaBar();
    CountDownSkill1 = CountDownSkill2 = 0;
    EventDispatcherExtension::PostEvent(this, EventID::HeroStop);
    // A cooldown coroutine left alive would later zero a cooldown begun in the next fight.
    StopRoutines();
    GetTransform().SetLocalPosition(engine::Vec3{kResetPosition, 0});
}

void HeroAdv::StopRoutines() {
    StopAllCoroutines();
    // A stopped loop never reaches the line that clears this flag, and Attack would refuse to
    // start again.
    attackLooping_ = false;
}

void HeroAdv::Play(std::string_view animation, bool loop) {
    // Any animation that is not a strike drops the pending handler, so the interrupted strike can
    // no longer land.
    strikeHandler_ = StrikeHandler::None;
    if (auto* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(animation, loop);
}

std::string_view HeroAdv::CurrentAnimation() const {
    if (const auto* skeleton = skeletonAnimation.Get()) return skeleton->CurrentAnimationName();
    // An empty name means there is no skeleton.
    return {};
}

}  // namespace game

/*
 * Keeps one skill card in step with the saved game and runs its cooldown dial. GetSetStt rebuilds
 * the card from the store and the skill table at start, after an upgrade of the skill and on each
 * UpgradeHero event; it also leaves the cooldown in countdowntTime, from which CountDownSkill
 * starts the dial. The dial's state is split between dial_ (a coroutine is counting) and hiddenAt_
 * (the card is hidden and time must be made up), and OnDisable and OnEnable pass it from one to
 * the other.
 */
#include "game/adventure_ui/skill_item.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure_ui/hero_progress_context.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"
#include "game/data/data_tables.h"
#include "game/economy/coin_manager.h"

namespace game {
namespace {

using namespace hero_progress;

// What differs between the two cards: the level that opens the skill, the store keys for its level
// and for its announcement, and the text around the numbers.
struct SkillCardText {
    int unlockLevel;
    std::string_view levelKey;
    std::string_view shownKey;
    std::string_view namePrefix;
    std::string_view damageBefore;
    std::string_view damageAfter;
};

const SkillCardText kSkillCards[2] = {
    {30, KeySave::Skill1HeroLevel, KeySave::ShowUnlockSkill1, "Thunder Strike Lv",
     "Strike a thunder<#D7DF28> Deal ", "% <#FFFFFF>damage to nearby enemies."},
    {100, KeySave::Skill2HeroLevel, KeySave::ShowUnlockSkill2, "Flame Slash Lv", "<#D7DF28>Deal ",
     "% <#FFFFFF>damage to all enemies."},
};

const SkillCardText& CardOf(SkillType type) {
    return kSkillCards[type == SkillType::Skill1 ? 0 : 1];
}

void SetTextOf(const engine::Handle<engine::Text>& handle, std::string text) {
    if (engine::Text* t = handle.Get()) t->SetText(std::move(text));
}

// The table keeps damage as a fraction: 2.2 is shown as 220.
std::string Percent(double fraction) {
    return NumberText(fraction * 100);
}

}  // namespace

int SkillItem::UnlockLevel() const {
    return CardOf(skillType).unlockLevel;
}

void SkillItem::Start() {
    if (engine::Button* b = btnUpgradeSkill.Get())
        b->onClick.AddListener([self = engine::HandleOf(this)] {
            if (SkillItem* s = self.Get()) s->UpgragdeSkill();
        });
    else
        engine::log::Error("SkillItem '{}': btnUpgradeSkill is not set", Name());
    GetSetStt();
    EventDispatcherExtension::RegisterListener(this, EventID::UpgradeHero, [this] { GetSetStt(); });
    const EventID cast =
        skillType == SkillType::Skill1 ? EventID::CountDownSkill1 : EventID::CountDownSkill2;
    EventDispatcherExtension::RegisterListener(this, cast, [this] { CountDownSkill(); });
}

void SkillItem::GetSetStt() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = Store(world);
    const SkillCardText& card = CardOf(skillType);
    const int upgrade = store.GetInt(KeySave::LevelUpgradleHeroAdv, 0);
    if (upgrade < card.unlockLevel) {
        unlocked = false;
        SetShown(ObjLock, true);
        SetShown(ObjUnLocked, false);
        return;
    }
    unlocked = true;
    // The key is written before the event is posted, so a refresh that the event sets off cannot
    // announce the skill again.
    if (!store.HasKey(card.shownKey)) {
        store.SetInt(card.shownKey, 1);
        EventDispatcherExtension::PostEvent(this, EventID::ShowPanelUnlockSkill,
                                            EventParam{SkillNumber()});
    }
    int level = store.GetInt(card.levelKey, 0);
    if (level < 1) {
        // The first-play set-up writes 1; a profile without it still shows the first level.
        engine::log::Error("SkillItem '{}': \"{}\" is {}, shown as level 1", Name(), card.levelKey,
                           level);
        level = 1;
    }
    const DataSkillHero* table = SkillTable(world, static_cast<int>(skillType));
    const SkillHeroProperties* row = SkillRow(table, level, Name());
    // The card keeps its former look and cooldown when the table has no row for the level.
    if (!row) return;
    countdowntTime = static_cast<float>(row->Cooldown);
    const bool more = level < maxlevel;
    // At the top level no next row is read, so the next-level line repeats the current damage.
    // Below it, the price comes from the current row: going from 4 to 5 costs what row 4 says.
    double nextDamage = row->Dam_skill;
    double price = 0;
    if (more) {
        const SkillHeroProperties* next = SkillRow(table, level + 1, Name());
        nextDamage = next ? next->Dam_skill : row->Dam_skill;
        price = row->gold_upgrade;
    }
    SetShown(ObjLock, false);
    SetShown(ObjUnLocked, true);
    SetTextOf(txtSkillName, fmt::format("{}{}<#4CEF01>(active)", card.namePrefix, level));
    SetTextOf(txtSkillDame,
              fmt::format("{}{}{}", card.damageBefore, Percent(row->Dam_skill), card.damageAfter));
    SetTextOf(txtSkillMana,
              fmt::format("Required Mana: <#42A2E1>{} mana", NumberText(row->Mana_use)));
    SetTextOf(txtSkillCountDown,
              fmt::format("Count Down: <#42A2E1>{} seconds", NumberText(row->Cooldown)));
    SetTextOf(txtSkillNextLevel,
              fmt::format("Next level: <#EE2F2D>Deal {}% <#FFFFFF>damage", Percent(nextDamage)));
    engine::Button* button = btnUpgradeSkill.Get();
    if (more) {
        SetTextOf(txtPriceUpgrade, NumberText(price));
        if (button) button->SetInteractable(true);
    } else {
        if (button) button->SetInteractable(false);
        SetTextOf(txtPriceUpgrade, "Max");
    }
}

void SkillItem::UpgragdeSkill() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = Store(world);
    const SkillCardText& card = CardOf(skillType);
    const int upgrade = store.GetInt(KeySave::LevelUpgradleHeroAdv, 0);
    const int level = store.GetInt(card.levelKey, 0);
    // A skill at level 30 needs a hero above 30. The maxlevel limit is kept by GetSetStt, which
    // turns the button off.
    if (level >= upgrade) {
        ShowMessage(world, "Hero level is not enough");
        return;
    }
    const SkillHeroProperties* row =
        SkillRow(SkillTable(world, static_cast<int>(skillType)), level, Name());
    if (!row) return;
    // Cut to whole coins once, so the amount compared and the amount taken are the same.
    const int price = static_cast<int>(row->gold_upgrade);
    if (price <= CoinManager::GetCoin(world)) {
        PlaySound(world, SoundId::Levelup);
        CoinManager::AddCoin(world, -price);
        store.SetInt(card.levelKey, level + 1);
        store.Save();
        // Rereads the level from the store, so it has to follow SetInt.
        GetSetStt();
        EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
        EventDispatcherExtension::PostEvent(this, EventID::UpdateUIMain);
    } else {
        ShowMessage(world, "Not Enough coins");
    }
}

void SkillItem::CountDownSkill() {
    if (AdvStateOf(GetWorld()) < 2) return;
    // Two running sequences would both subtract from countTime and the dial would run at double
    // speed.
    if (dial_ != 0) StopCoroutine(dial_);
    dial_ = 0;
    countTime = countdowntTime;
    if (engine::Text* t = txtCountTime.Get()) t->GetObject().SetActive(true);
    if (engine::Image* i = imgCountDown.Get()) i->GetObject().SetActive(true);
    hiddenAt_ = -1;
    // A hidden card cannot run the coroutine; noting the time lets OnEnable take off what passes
    // until then.
    if (IsActiveAndEnabled())
        dial_ = StartCoroutine(_CountDown());
    else
        hiddenAt_ = GetWorld().Clock().Time();
}

// Draws first and subtracts after each wait, so the full cooldown is seen at the start: 8 s begin
// as "8" with a full dial and take 128 steps.
engine::Coroutine SkillItem::_CountDown() {
    for (;;) {
        if (engine::Text* t = txtCountTime.Get())
            t->SetText(fmt::format("{}", RoundHalfEven(countTime)));
        if (engine::Image* i = imgCountDown.Get())
            i->SetFillAmount(countdowntTime > 0 ? countTime / countdowntTime : 0);
        co_await engine::WaitForSeconds(kDialStep);
        countTime -= static_cast<float>(kDialStep);
        if (countTime <= 0) break;
    }
    // Zero means no dial is running; left set, a later OnDisable would treat the finished dial as
    // interrupted.
    dial_ = 0;
    HideDial();
}

void SkillItem::HideDial() {
    if (engine::Text* t = txtCountTime.Get()) t->GetObject().SetActive(false);
    if (engine::Image* i = imgCountDown.Get()) i->GetObject().SetActive(false);
}

void SkillItem::OnDisable() {
    // The dial's sequence ends with the card; remember when, so it can go on when shown again.
    if (dial_ != 0) {
        dial_ = 0;
        hiddenAt_ = GetWorld().Clock().Time();
    }
}

void SkillItem::OnEnable() {
    // -1 means no dial is waiting to go on, as on the first showing.
    if (hiddenAt_ < 0) return;
    // With 10 s left on hiding and 4 s passed, the dial goes on from 6; after 12 s it is simply
    // hidden.
    countTime -= static_cast<float>(GetWorld().Clock().Time() - hiddenAt_);
    hiddenAt_ = -1;
    if (countTime <= 0) {
        countTime = 0;
        HideDial();
        return;
    }
    dial_ = StartCoroutine(_CountDown());
}

}  // namespace game

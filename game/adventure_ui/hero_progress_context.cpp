/*
 * Small helpers between the hero progress screens and the world: service lookups, table and row
 * access, number formatting and scale animation. Nothing is cached, so each call looks its service
 * or table holder up again. A screen typically takes a table from HeroTable or SkillTable and
 * passes it, null or not, to HeroRow or SkillRow, which do the null check and the logging. Store
 * is the strict one and throws; a missing tween system, notice or table holder is tolerated.
 */
#include "game/adventure_ui/hero_progress_context.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "game/core/analytics_log.h"
#include "game/core/reward_notice.h"
#include "game/data/data_manager.h"
#include "game/data/data_tables.h"

namespace game::hero_progress {

engine::SettingsStore& Store(engine::World& world) {
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    if (!store) throw std::runtime_error("hero progress screens: no settings store in this world");
    return *store;
}

engine::TweenSystem* Tweens(engine::World& world) {
    return world.GetServices().Get<engine::TweenSystem>();
}

void ShowMessage(engine::World& world, const std::string& text) {
    if (RewardNotice* notice = world.GetServices().Get<RewardNotice>()) notice->ShowText(text);
}

void LogText(engine::World& world, std::string_view event, std::string_view param,
             std::string_view value) {
    LogEventText(world, event, param, value);
}

void LogNumber(engine::World& world, std::string_view event, std::string_view param, double value) {
    LogEventNumber(world, event, param, value);
}

const DataHeroAdv* HeroTable(engine::World& world) {
    DataManager* data = DataManager::instance.In(world).handle.Get();
    return data ? data->dataHeroAdv.table : nullptr;
}

// Index 0 picks the first skill's table and every other value the second's, so an index out of
// range is not reported.
const DataSkillHero* SkillTable(engine::World& world, int skillIndex) {
    DataManager* data = DataManager::instance.In(world).handle.Get();
    if (!data) return nullptr;
    return skillIndex == 0 ? data->dataSkill1Hero.table : data->dataSkill2Hero.table;
}

// Levels count from 1 and rows from 0: with 50 rows, level 1 gives row 0, level 50 gives row 49,
// and 0 or 51 gives null. The pointer leads into the table's own list, so the caller must not free
// it.
const HeroProperties* HeroRow(const DataHeroAdv* table, int level, std::string_view who) {
    if (!table) {
        engine::log::Error("{}: no hero table (no DataManager in the scene, or it has none)", who);
        return nullptr;
    }
    // The test for levels below 1 must stay: level 0 would pass the size test and then index row
    // -1.
    if (level < 1 || static_cast<size_t>(level) > table->listdataHero.size()) {
        engine::log::Error("{}: the hero table has no row for level {} (it has {} rows)", who,
                           level, table->listdataHero.size());
        return nullptr;
    }
    return &table->listdataHero[static_cast<size_t>(level - 1)];
}

const SkillHeroProperties* SkillRow(const DataSkillHero* table, int level, std::string_view who) {
    if (!table) {
        engine::log::Error("{}: no skill table (no DataManager in the scene, or it has none)", who);
        return nullptr;
    }
    if (level < 1 || static_cast<size_t>(level) > table->listdataSkillHero.size()) {
        engine::log::Error("{}: the skill table has no row for skill level {} (it has {} rows)",
                           who, level, table->listdataSkillHero.size());
        return nullptr;
    }
    return &table->listdataSkillHero[static_cast<size_t>(level - 1)];
}

// The cast to float drops the noise of double arithmetic: 2.2 x 100 is 220.00000000000003 as a
// double but exactly 220 as a float.
std::string NumberText(double value) {
    return fmt::format("{}", static_cast<float>(value));
}

// std::round would turn 12.5 into 13. The value must be finite and fit a long long, or the cast is
// undefined.
long long RoundHalfEven(double value) {
    // The default rounding mode rounds halves to even.
    return static_cast<long long>(std::nearbyint(value));
}

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

void ScaleFromTo(engine::World& world, engine::Object* object, float from, float to,
                 float seconds) {
    if (!object) return;
    engine::TweenSystem* tweens = Tweens(world);
    // Old tweens go first, since one still running could overwrite the starting scale set next.
    if (tweens) tweens->KillAllOf(*object);
    object->GetTransform().SetLocalScale(engine::Vec2{from, from});
    if (tweens && from != to) tweens->Scale(*object, to, seconds).SetEase(engine::Ease::OutQuart);
}

}  // namespace game::hero_progress

/*
 * Gives the puzzle screens one place to reach the World's services and the level data. Most
 * lookups return null or skip their call when a service is not registered; the settings store is
 * the exception, and its absence throws. The level helpers ask the live PuzzleManager first and
 * fall back to the store or the templates, so they also answer in a world that has no controller.
 */
#include "game/puzzle_ui/puzzle_ui_context.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/services/analytics_service.h"
#include "engine/services/device_services.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "game/core/analytics_log.h"
#include "game/core/key_save.h"
#include "game/core/puzzle_levels.h"
#include "game/core/reward_notice.h"
#include "game/data/game_tables.h"
#include "game/puzzle/puzzle_manager.h"

namespace game {

const PuzzleUiSettings& PuzzleUiSettings::Of(const engine::World& world) {
    // Static, so the reference handed out when nothing is registered stays valid after the return.
    static const PuzzleUiSettings none;
    const auto* set = world.GetServices().Get<PuzzleUiSettings>();
    return set ? *set : none;
}

namespace puzzle_ui {

engine::SettingsStore& Store(engine::World& world) {
    auto* store = world.GetServices().Get<engine::SettingsStore>();
    if (!store) throw std::runtime_error("puzzle screens: no settings store in this world");
    return *store;
}

engine::AdService* Ads(engine::World& world) {
    return world.GetServices().Get<engine::AdService>();
}

engine::TweenSystem* Tweens(engine::World& world) {
    return world.GetServices().Get<engine::TweenSystem>();
}

void LogText(engine::World& world, std::string_view event, std::string_view param,
             std::string_view value) {
    LogEventText(world, event, param, value);
}

void LogNumber(engine::World& world, std::string_view event, std::string_view param, double value) {
    LogEventNumber(world, event, param, value);
}

void LogCustom(engine::World& world, std::string_view event) {
    if (auto* analytics = world.GetServices().Get<engine::AnalyticsService>())
        analytics->LogEvent(event);
}

void HideBanner(engine::World& world) {
    if (engine::AdService* ads = Ads(world)) ads->HideBanner();
}

void Vibrate(engine::World& world) {
    if (auto* device = world.GetServices().Get<engine::DeviceServices>()) device->Vibrate();
}

void ShowReward(engine::World& world, int icon, int amount) {
    if (auto* notice = world.GetServices().Get<RewardNotice>()) notice->ShowRW(icon, amount);
}

int CurrentPuzzleLevel(engine::World& world) {
    PuzzleManager* manager = PuzzleManager::instance.Get();
    // The instance is static and may belong to another world; comparing addresses keeps that
    // world's level out of this one's answer.
    if (manager && &manager->GetWorld() == &world && manager->HasStarted()) return manager->level;
    return Store(world).GetInt(KeySave::CurrentLevel, 1);
}

int MaxPuzzleLevel(engine::World& world) {
    PuzzleManager* manager = PuzzleManager::instance.Get();
    if (manager && &manager->GetWorld() == &world) return manager->maxLevel;
    const engine::TemplateSource* templates = world.Templates();
    return templates ? CountPuzzleLevels(*templates) : 0;
}

int GoldOfLevel(engine::World& world, int level) {
    const auto* tables = world.GetServices().Get<GameTables>();
    if (!tables) {
        engine::log::Error("puzzle screens: no data tables; level {} pays no coins", level);
        return 0;
    }
    const auto& rows = tables->dataGoldPuzzle.listGold;
    // Levels count from 1 and rows from 0: with 50 rows, level 50 reads row 49 and level 51 pays
    // nothing. Testing for less than 1 first means a negative level is never cast to a huge
    // size_t.
    if (level < 1 || static_cast<size_t>(level) > rows.size()) {
        engine::log::Error(
            "puzzle screens: the gold table has {} rows, none for level {}; it "
            "pays no coins",
            rows.size(), level);
        return 0;
    }
    return rows[static_cast<size_t>(level - 1)].Gold;
}

std::string ThreeDigits(int value) {
    // Pads with zeros on the left: 7 gives "007", while 1234 keeps its four digits.
    return fmt::format("{:03d}", value);
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

bool IsShowing(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.Get();
    // A dead handle counts as not showing, so callers need no check of their own.
    return o && o->ActiveInHierarchy();
}

}  // namespace puzzle_ui
}  // namespace game

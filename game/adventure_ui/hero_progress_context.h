#pragma once
// What the hero's progress screens (the stats tab, the skill cards, the skill-unlocked and
// evolution panels) need from the world they run in: the settings store, the tween system,
// the reward notice and analytics (each skipped when absent), the hero and skill tables of the
// scene's table holder, and the number forms the screens show.

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace engine {
class Object;
class SettingsStore;
class TweenSystem;
}  // namespace engine

namespace game {

struct DataHeroAdv;
struct DataSkillHero;
struct HeroProperties;
struct SkillHeroProperties;

namespace hero_progress {

// The world's settings store; throws std::runtime_error when it has none.
engine::SettingsStore& Store(engine::World& world);
engine::TweenSystem* Tweens(engine::World& world);

// The reward notice's one-line message; nothing when the scene has no notice.
void ShowMessage(engine::World& world, const std::string& text);
// ("idle_screen", "click_stats_tab", value) and the like, through the analytics wrapper.
void LogText(engine::World& world, std::string_view event, std::string_view param,
             std::string_view value);
void LogNumber(engine::World& world, std::string_view event, std::string_view param, double value);

// The scene's table holder's tables; null when there is no holder or it lacks the table.
const DataHeroAdv* HeroTable(engine::World& world);
const DataSkillHero* SkillTable(engine::World& world, int skillIndex);  // 0 first, 1 second
// Row `level - 1`, or null (logged with `who` and the level) when the table is missing or
// too short.
const HeroProperties* HeroRow(const DataHeroAdv* table, int level, std::string_view who);
const SkillHeroProperties* SkillRow(const DataSkillHero* table, int level, std::string_view who);

// A table value as the screens print it: the shortest text that reads back as the value
// (single precision), so 2.2 x 100 shows "220" and 20.2 shows "20.2".
std::string NumberText(double value);
// Rounded to the nearest whole number, a half to the even neighbour (12.5 -> 12, 13.5 -> 14).
long long RoundHalfEven(double value);

// Shows or hides an object held by handle; nothing for a dead one.
void SetShown(const engine::Handle<engine::Object>& object, bool shown);
// Kills the object's tweens, sets its uniform scale to `from` and, when `to` differs, scales
// it to `to` over `seconds` of game time with an out-quart ease.
void ScaleFromTo(engine::World& world, engine::Object* object, float from, float to, float seconds);

}  // namespace hero_progress
}  // namespace game

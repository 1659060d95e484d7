#pragma once
// What the puzzle screens need from the world they run in: the shell's switch for the testing
// tools, and small helpers over the optional managers (analytics, reward notice) and the
// platform services. Every helper skips its call when the manager or service is absent; sounds
// and music go through game/core's PlaySound and PlayMusic.

#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace engine {
class AdService;
class Object;
class SettingsStore;
class TweenSystem;
}  // namespace engine

namespace game {

class PuzzleManager;

// Set by the shell and registered as a World service; without it the defaults hold.
struct PuzzleUiSettings {
    // Shows the level-jump testing controls on the HUD.
    bool devTools = false;

    static const PuzzleUiSettings& Of(const engine::World& world);
};

namespace puzzle_ui {

inline constexpr std::string_view kHomeScene = "MainMenu";
inline constexpr int kRewardIconCoin = 0;
inline constexpr int kRewardIconHeart = 1;

engine::SettingsStore& Store(engine::World& world);
engine::AdService* Ads(engine::World& world);
engine::TweenSystem* Tweens(engine::World& world);

// Analytics through the wrapper (text and number values) or the analytics service (bare
// events).
void LogText(engine::World& world, std::string_view event, std::string_view param,
             std::string_view value);
void LogNumber(engine::World& world, std::string_view event, std::string_view param, double value);
void LogCustom(engine::World& world, std::string_view event);

void HideBanner(engine::World& world);
void Vibrate(engine::World& world);
// The scene's reward notice: "+" amount beside icon 0 (coin) or 1 (heart).
void ShowReward(engine::World& world, int icon, int amount);

// The level being played: the controller's once it has started, else the stored
// "CurrentLevel" (default 1), which is what the controller takes when it starts.
int CurrentPuzzleLevel(engine::World& world);
// The controller's last level; without a controller, the level files the world's templates
// hold (CountPuzzleLevels).
int MaxPuzzleLevel(engine::World& world);
// The coin reward of `level` (row level - 1 of the gold table); 0, logged, when the table
// is missing or has no such row.
int GoldOfLevel(engine::World& world, int level);

// "{0:000}": at least three digits.
std::string ThreeDigits(int value);

// Shows or hides an object held by handle; nothing for a dead one.
void SetActive(const engine::Handle<engine::Object>& object, bool active);
bool IsShowing(const engine::Handle<engine::Object>& object);

}  // namespace puzzle_ui
}  // namespace game

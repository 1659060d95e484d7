#pragma once
// The game's clips: the recipe of every sound effect and music track, and the ClipBank set-up
// that renders them. The sound and music players ask the bank for these names.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/audio/clip_recipe.h"

namespace game {

// Interface, puzzle-level and shared sounds (the lava loop among them).
std::span<const engine::synth::EffectRecipe> PuzzleEffectRecipes();
// Adventure battle, booster, progression and skill sounds.
std::span<const engine::synth::EffectRecipe> BattleEffectRecipes();
// Three home tracks, three puzzle tracks, one adventure track.
std::span<const engine::synth::MusicRecipe> MusicRecipes();

// The version of the recipes above: raise it with any change to what a recipe renders, so
// the clips players have cached are made again.
inline constexpr uint32_t kGameSoundsVersion = 1;

// A bank definition holding every effect and track above, caching rendered clips in
// `cacheDir` when one is given.
engine::ClipBankDef GameClipBankDef(engine::MusicMode music = engine::MusicMode::Background,
                                    const std::filesystem::path& cacheDir = {});

// True when the game's bank makes a clip of this name (effects and music).
bool IsGameClipName(std::string_view name);

}  // namespace game

#pragma once
// The game's clips: the recipe of every sound effect and music track, and the ClipBank set-up
// that renders them. The sound and music players ask the bank for these names.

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

// A bank definition holding every effect and track above.
engine::ClipBankDef GameClipBankDef(engine::MusicMode music = engine::MusicMode::Background);

// True when the game's bank makes a clip of this name (effects and music).
bool IsGameClipName(std::string_view name);

}  // namespace game

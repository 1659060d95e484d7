#pragma once
// The recipes of every clip the game plays: one function per sound effect, one composition
// per music track. ClipBank renders them; nothing else needs to know them.

#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/sequence.h"

namespace engine::synth {

struct EffectRecipe {
    std::string_view name;
    std::vector<float> (*render)();
};

struct MusicRecipe {
    std::string_view name;
    SequenceDef timing;
    void (*compose)(Sequence& sequence);
};

// Interface, puzzle-level and shared sounds (the lava loop among them).
std::span<const EffectRecipe> PuzzleEffectRecipes();
// Adventure battle, booster, progression and skill sounds.
std::span<const EffectRecipe> BattleEffectRecipes();
// Three home tracks, three puzzle tracks, one adventure track.
std::span<const MusicRecipe> MusicRecipes();

}  // namespace engine::synth

#pragma once
// How a ClipBank is told what to make: one render function per sound effect, one timing and
// composition per music track. The program that owns the sounds hands its tables to the bank;
// the bank knows nothing of any particular sound.

#include <string_view>
#include <vector>

#include "engine/audio/sequence.h"

namespace engine::synth {

struct EffectRecipe {
    std::string_view name;  // copied by the bank
    std::vector<float> (*render)();
};

struct MusicRecipe {
    std::string_view name;  // copied by the bank
    SequenceDef timing;
    void (*compose)(Sequence& sequence);
};

}  // namespace engine::synth

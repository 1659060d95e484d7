#pragma once
// A clip tunable of the sound and music players: the name of a clip of the ClipBank, and the
// clip itself once the player has looked it up. An empty name is a clip left empty on purpose:
// the player plays nothing for it.
//
// In templates a NamedClip is written as the clip's name ("click", "MusicHome0") or "" for
// none; a name the bank does not make is reported when the template is checked.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class ClipBank;
}

namespace game {

struct NamedClip {
    NamedClip() = default;
    NamedClip(const char* clipName) : name(clipName) {}
    NamedClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    engine::ClipPtr clip;  // null until Resolve, and for an empty or unknown name

    // Looks the name up in `bank` (the bank logs an unknown name).
    void Resolve(engine::ClipBank& bank);
};

void ResolveAll(std::vector<NamedClip>& clips, engine::ClipBank& bank);

}  // namespace game

#pragma once
// What each sound of the game is: the one table the sound player plays from. For every
// SoundId: the name of its tunable (also the bank clip it plays unless a template says
// otherwise), its source, its volume scale and how it plays.
//
// Sources, by index: 0 interface clicks and puzzle sounds (plus a few shared ones), 1 the
// looping lava ambience of a puzzle level, 2 adventure sounds.

#include <span>
#include <string_view>

#include "game/core/sound_id.h"

namespace game {

inline constexpr size_t kMainSource = 0;
inline constexpr size_t kLavaSource = 1;
inline constexpr size_t kAdvSource = 2;

enum class SoundStyle : uint8_t {
    OneShot,  // once, over whatever its source already plays
    Pick,     // a one-shot of one of the first two clips of its list, even odds
    Loop,     // replaces what its source plays and loops until stopped; at the source's volume
    Delayed,  // a one-shot a fixed stretch of game time later; `mute` is tested at the call
};

struct SoundEntry {
    SoundId id;
    std::string_view name;
    size_t source = kMainSource;
    float volume = 1.0f;
    SoundStyle style = SoundStyle::OneShot;
};

// Every sound, in SoundId order.
std::span<const SoundEntry> SoundTable();
const SoundEntry& SoundOf(SoundId id);

}  // namespace game

/*
 * Looks up clips by name; an empty name skips the bank, so it is never logged as unknown.
 */
#include "game/audio/named_clip.h"

#include "engine/audio/clip_bank.h"

namespace game {

void NamedClip::Resolve(engine::ClipBank& bank) {
    clip = name.empty() ? nullptr : bank.Find(name);
}

void ResolveAll(std::vector<NamedClip>& clips, engine::ClipBank& bank) {
    for (NamedClip& c : clips) c.Resolve(bank);
}

}  // namespace game

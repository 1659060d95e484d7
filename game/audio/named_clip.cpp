#include "game/audio/named_clip.h"

#include <algorithm>

#include "engine/audio/clip_bank.h"

namespace game {

void NamedClip::Resolve(engine::ClipBank& bank) {
    clip = name.empty() ? nullptr : bank.Find(name);
}

void ResolveAll(std::vector<NamedClip>& clips, engine::ClipBank& bank) {
    for (NamedClip& c : clips) c.Resolve(bank);
}

bool IsClipName(std::string_view name) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = engine::ClipBank::EffectNames();
        for (std::string& n : engine::ClipBank::MusicNames()) all.push_back(std::move(n));
        return all;
    }();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace game

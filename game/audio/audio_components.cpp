/*
 * Declares the sound and music players to the template system and ties the music to the advert
 * service. Registration only records how fields are set; the clips themselves arrive when a
 * template is read.
 */
#include "game/audio/audio_components.h"

#include "engine/core/world.h"
#include "engine/services/ad_service.h"
#include "engine/templates/component_registry.h"
#include "game/audio/music_manager.h"
#include "game/audio/named_clip_codec.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_table.h"

namespace game {

void RegisterAudioComponents(engine::ComponentRegistry& registry) {
    using S = SoundManager;
    auto sound = registry.Register<S>("SoundManager");
    sound.Field("fxVolumes", &S::fxVolumes).Field("Win", &S::Win);
    for (const SoundEntry& e : SoundTable()) {
        if (e.style == SoundStyle::Pick) continue;  // the list `Win`, above
        // Gives each remaining table entry a field under its own name that stores into that
        // entry's slot. The id is captured by value because the setter runs long after this loop
        // has ended.
        sound.Setter<NamedClip>(std::string(e.name), [id = e.id](S& s, NamedClip clip) {
            s.Clip(id) = std::move(clip);
        });
    }

    using M = MusicManager;
    registry.Register<M>("MusicManager")
        .Field("bgVolumes", &M::bgVolumes)
        .Field("clipsBG", &M::clipsBG)
        .Field("clipsPuzzle", &M::clipsPuzzle)
        .Field("clipsAdv", &M::clipsAdv);
}

void ConnectAudioHooks(engine::World& world) {
    if (auto* ads = world.GetServices().Get<engine::AdService>()) {
        ads->SetMusicPauseHook([](bool paused) {
            if (MusicManager* music = MusicManager::instance.Get()) music->OnAdvertShowing(paused);
        });
    }
}

}  // namespace game

#include "game/audio/game_audio.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/audio/game_clips.h"

namespace game {

GameAudio::GameAudio(engine::World& world, const GameAudioDef& def)
    : world_(world),
      output_(engine::OpenAudioOutput(engine::AudioOutputDef{.device = def.device})),
      clips_(def.clips ? def.clips
                       : std::make_shared<engine::ClipBank>(
                             GameClipBankDef(def.music, def.clipCacheDir))),
      lastRealTime_(world.Clock().RealtimeSinceStartup()) {
    if (world_.GetServices().Get<GameAudio>())
        engine::log::Error("audio: a second GameAudio replaces the World's first one");
    world_.GetServices().Set<GameAudio>(this);
    world_.AddSystem(this);
    engine::log::Info("audio: output '{}'", output_->Name());
}

GameAudio::~GameAudio() {
    world_.RemoveSystem(this);
    if (world_.GetServices().Get<GameAudio>() == this) world_.GetServices().Set<GameAudio>(nullptr);
}

GameAudio* GameAudio::Of(const engine::World& world) {
    return world.GetServices().Get<GameAudio>();
}

void GameAudio::PreUpdate(engine::World& world) {
    // The clock's unscaled delta is capped for game time; sound runs on the real gap, and goes
    // on while the game is paused.
    const double now = world.Clock().RealtimeSinceStartup();
    output_->Update(now - lastRealTime_);
    lastRealTime_ = now;
}

}  // namespace game

#pragma once
// The game's sound plumbing for one World: the audio output (a device, or the silent null
// output), the bank of synthesised clips, and the once-a-frame step that moves the output on
// by the real seconds that passed. The sound and music players find it as a World service.
//
// Lifetime: the output is shared with every source made from it (Output()), so a player that
// outlives this object (a persistent manager torn down with its World) still holds a live
// mixer. This object must not outlive its World.

#include <filesystem>
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/audio/clip_bank.h"
#include "engine/core/system.h"

namespace engine {
class World;
}

namespace game {

struct GameAudioDef {
    // false: the null output (headless runs, tests); true: try the sound device, falling back
    // to the null output when there is none.
    bool device = false;
    engine::MusicMode music = engine::MusicMode::Background;
    // Where the bank made here keeps rendered clips between launches (a folder of the
    // player's data); empty: nothing kept.
    std::filesystem::path clipCacheDir;
    // A bank to share (several worlds in one process, tests); made here, with `music`, when
    // empty.
    std::shared_ptr<engine::ClipBank> clips;
};

class GameAudio final : public engine::System {
  public:
    // Registers itself in `world` as the GameAudio service and as a system.
    GameAudio(engine::World& world, const GameAudioDef& def = {});
    ~GameAudio() override;
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // The World's GameAudio, or null.
    static GameAudio* Of(const engine::World& world);

    const std::shared_ptr<engine::AudioOutput>& Output() const { return output_; }
    engine::AudioMixer& Mixer() { return output_->mixer(); }
    engine::ClipBank& Clips() { return *clips_; }
    const std::shared_ptr<engine::ClipBank>& SharedClips() const { return clips_; }

    // Moves the output on before this frame's behaviours start new sounds.
    void PreUpdate(engine::World& world) override;

  private:
    engine::World& world_;
    std::shared_ptr<engine::AudioOutput> output_;
    std::shared_ptr<engine::ClipBank> clips_;
    double lastRealTime_ = 0.0;
};

}  // namespace game

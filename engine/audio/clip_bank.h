#pragma once
// A set of clips rendered by our synthesiser into memory and found by name. What to render is
// given as recipes in the definition (see clip_recipe.h); the bank keeps a copy of the tables.
//
// Launch-time budget: all effects together render in a few milliseconds, so they are made in
// the constructor. The music is seconds of audio per track and would cost far more than the
// first frame can spare, so by default it renders on a background thread: Find() hands back
// a music clip at once, with its final length, still pending; the mixer holds a pending clip
// silent at its start and it begins the moment its samples arrive. Asking for a pending track
// moves it to the front of the render queue. `MusicMode::Lazy` renders a track on the calling
// thread at its first request instead, `MusicMode::Eager` renders everything in the
// constructor (tools, tests that need every sample). `MusicMode::Silent` renders no music at all:
// every track is ready at once, of its true length, holding silence (tools and tests that play
// the game but never listen to it, so that the music's timing stays the game's).

#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_recipe.h"

namespace engine {

enum class MusicMode { Background, Lazy, Eager, Silent };

struct ClipBankDef {
    MusicMode music = MusicMode::Background;
    std::vector<synth::EffectRecipe> effects;
    std::vector<synth::MusicRecipe> tracks;  // the music: long, rendered as `music` says
};

class ClipBank {
  public:
    explicit ClipBank(const ClipBankDef& def);
    // Stops the background renderer after the track it is on; tracks it never reached stay
    // pending (silent) for anyone still holding them.
    ~ClipBank();
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    // The clip named `name`, or nullptr for an unknown name (logged once per name).
    // Thread-safe.
    ClipPtr Find(std::string_view name);

    // Names of the sound effects and of the music tracks, in the order the definition gave.
    const std::vector<std::string>& EffectNames() const { return effectNames_; }
    const std::vector<std::string>& MusicNames() const { return musicNames_; }

    // Blocks until every music track is rendered.
    void WaitForMusic();
    // Wall-clock milliseconds the constructor spent rendering, for the launch log and benches.
    double StartupMilliseconds() const { return startupMilliseconds_; }

  private:
    struct Track {
        std::shared_ptr<AudioClip> clip;
        size_t recipe = 0;
        bool claimed = false;  // a thread has started rendering it
    };
    void RenderTrack(size_t track);
    void RenderInBackground();
    // Takes the next unclaimed track, the front of queue_ first; false when none is left.
    bool ClaimNext(size_t& track);
    bool Claim(size_t track);

    MusicMode mode_;
    std::vector<synth::MusicRecipe> recipes_;
    std::vector<std::string> effectNames_;
    std::vector<std::string> musicNames_;
    std::unordered_map<std::string, ClipPtr> clips_;
    std::unordered_map<std::string, size_t> trackIndex_;
    std::vector<Track> tracks_;
    double startupMilliseconds_ = 0.0;

    std::mutex mutex_;  // guards queue_, claimed flags and reported_
    std::deque<size_t> queue_;
    std::set<std::string, std::less<>> reported_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace engine

#pragma once
// A set of clips rendered by our synthesiser into memory and found by name. What to render is
// given as recipes in the definition (see clip_recipe.h); the bank keeps a copy of the tables.
//
// Effects are short and all made when the bank is made (on a few threads), or read from the
// cache file when the definition names a cache folder and the file holds them; a bank with a
// cache folder holds its effects as 16-bit samples, as the file does. Music is
// seconds of audio per track, made only when first asked for: by default on the bank's own
// background thread, so Find() hands back a music clip at once, with its final length, still
// pending; the mixer holds a pending clip silent at its start and it begins the moment its
// samples arrive. A track made once is kept in the cache folder and read from there on the
// next launch; a cache file made by another synthesiser or recipe version, or damaged, is
// logged and made again. Destroying the bank stops a track in the middle of its render (it
// stays pending, nothing is written): leaving the game never waits for music.
//
// `MusicMode::Lazy` renders a track on the calling thread at its first request instead,
// `MusicMode::Eager` renders everything in the constructor (tools, tests that need every
// sample). `MusicMode::Silent` renders no music at all: every track is ready at once, of its
// true length, holding silence (tools and tests that play the game but never listen to it,
// so that the music's timing stays the game's); it starts no thread, so a tool may fork.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_cache_file.h"
#include "engine/audio/clip_recipe.h"
#include "engine/audio/synth.h"

namespace engine {

enum class MusicMode { Background, Lazy, Eager, Silent };

struct ClipBankDef {
    MusicMode music = MusicMode::Background;
    std::vector<synth::EffectRecipe> effects;
    std::vector<synth::MusicRecipe> tracks;  // the music: long, rendered as `music` says
    // Where rendered clips are kept between launches (a folder of the player's data); empty:
    // nothing is kept. Silent music is never cached.
    std::filesystem::path cacheDir;
    // The versions a cache file must have been made by: the synthesiser's, and that of the
    // recipes (the owner raises it when it changes a sound).
    uint32_t synthVersion = synth::kSynthVersion;
    uint32_t recipesVersion = 0;
};

class ClipBank {
  public:
    explicit ClipBank(const ClipBankDef& def);
    // Stops the background renderer within a note; tracks it did not finish stay pending
    // (silent) for anyone still holding them.
    ~ClipBank();
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    // The clip named `name`, or nullptr for an unknown name (logged once per name). A music
    // track not asked for before starts rendering (Background: at the front of the queue).
    // Thread-safe.
    ClipPtr Find(std::string_view name);

    // Names of the sound effects and of the music tracks, in the order the definition gave.
    const std::vector<std::string>& EffectNames() const { return effectNames_; }
    const std::vector<std::string>& MusicNames() const { return musicNames_; }

    // Blocks until every music track is rendered (rendering those nobody asked for yet).
    void WaitForMusic();
    // Wall-clock milliseconds the constructor spent, for the launch log and benches.
    double StartupMilliseconds() const { return startupMilliseconds_; }
    // The cache file of music track `name` (empty without a cache folder).
    std::filesystem::path TrackCacheFile(std::string_view name) const;
    std::filesystem::path EffectsCacheFile() const;

  private:
    struct Track {
        std::shared_ptr<AudioClip> clip;
        size_t recipe = 0;
        bool claimed = false;  // a thread has started rendering it
    };
    // Effects from the cache file, else rendered; true when they still need caching.
    bool SetUpEffects(const std::vector<synth::EffectRecipe>& effects);
    void WriteEffects();
    // Reads the track from the cache, or renders it and caches it; a render told to stop
    // leaves the track pending.
    void MakeTrack(size_t track);
    void RenderInBackground();
    // Takes the next unclaimed track, the front of queue_ first; false when none is left.
    // The caller holds mutex_.
    bool ClaimNext(size_t& track);
    bool Claim(size_t track);
    ClipCacheKey Key() const { return {synthVersion_, recipesVersion_}; }

    MusicMode mode_;
    std::vector<synth::MusicRecipe> recipes_;
    std::vector<std::string> effectNames_;
    std::vector<std::string> musicNames_;
    std::unordered_map<std::string, ClipPtr> clips_;
    std::unordered_map<std::string, size_t> trackIndex_;
    std::vector<Track> tracks_;
    std::filesystem::path cacheDir_;
    uint32_t synthVersion_ = 0;
    uint32_t recipesVersion_ = 0;
    double startupMilliseconds_ = 0.0;

    std::mutex mutex_;  // guards queue_, claimed flags, writeEffects_, stop_'s wake-up, reported_
    std::condition_variable wake_;
    std::deque<size_t> queue_;
    bool writeEffects_ = false;  // rendered at start, for the worker to cache
    std::set<std::string, std::less<>> reported_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace engine

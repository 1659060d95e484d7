#include "engine/audio/clip_bank.h"

#include <algorithm>
#include <chrono>

#include "engine/log/log.h"
#include "engine/processors/usable_processors.h"

namespace engine {

namespace {

// Effects are independent, so they render on a few threads at once: the start-up render is
// on the launch path, and one core alone takes several times the launch budget for audio.
std::vector<std::vector<float>> RenderAll(const std::vector<synth::EffectRecipe>& effects) {
    std::vector<std::vector<float>> rendered(effects.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < effects.size(); i = next++) rendered[i] = effects[i].render();
    };
    const unsigned helpers = static_cast<unsigned>(std::clamp(UsableProcessorCount(), 1, 4)) - 1;
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
    }  // joined here, before `rendered` is handed out
    return rendered;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

constexpr float kMusicPeak = 0.55f;

}  // namespace

ClipBank::ClipBank(const ClipBankDef& def)
    : mode_(def.music),
      recipes_(def.tracks),
      cacheDir_(def.cacheDir),
      synthVersion_(def.synthVersion),
      recipesVersion_(def.recipesVersion) {
    const auto start = std::chrono::steady_clock::now();
    const bool effectsToCache = SetUpEffects(def.effects);
    for (size_t i = 0; i < recipes_.size(); ++i) {
        std::string name(recipes_[i].name);
        if (clips_.count(name))
            log::Error("audio: two clip recipes are named '{}'; the last wins", name);
        musicNames_.push_back(name);
        synth::Sequence timing(recipes_[i].timing);
        auto clip = AudioClip::Pending(name, timing.Frames());
        clips_[name] = clip;
        trackIndex_[name] = tracks_.size();
        if (mode_ == MusicMode::Silent) {
            clip->FillPcm16(std::vector<int16_t>(static_cast<size_t>(timing.Frames())));
            tracks_.push_back({clip, i, true});
            continue;
        }
        tracks_.push_back({clip, i, false});
    }
    if (mode_ == MusicMode::Eager) WaitForMusic();
    startupMilliseconds_ = MillisecondsSince(start);
    log::Info("audio: {} clips set up in {:.1f} ms{}", clips_.size(), startupMilliseconds_,
              effectsToCache || cacheDir_.empty() ? "" : " (effects from the cache)");
    if (mode_ == MusicMode::Background) {
        writeEffects_ = effectsToCache;
        worker_ = std::thread([this] { RenderInBackground(); });
    } else if (effectsToCache) {
        WriteEffects();
    }
}

ClipBank::~ClipBank() {
    {
        std::lock_guard lock(mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::filesystem::path ClipBank::TrackCacheFile(std::string_view name) const {
    if (cacheDir_.empty()) return {};
    return cacheDir_ / (std::string(name) + ".clip");
}

std::filesystem::path ClipBank::EffectsCacheFile() const {
    if (cacheDir_.empty()) return {};
    return cacheDir_ / "effects.clip";
}

bool ClipBank::SetUpEffects(const std::vector<synth::EffectRecipe>& effects) {
    for (const synth::EffectRecipe& recipe : effects) {
        std::string name(recipe.name);
        if (std::find(effectNames_.begin(), effectNames_.end(), name) != effectNames_.end())
            log::Error("audio: two clip recipes are named '{}'; the last wins", name);
        effectNames_.push_back(name);
    }
    if (!cacheDir_.empty() && !effects.empty()) {
        std::vector<CachedClipShape> shapes;
        for (const std::string& name : effectNames_) shapes.push_back({name, -1});
        if (auto cached = ReadClipCache(EffectsCacheFile(), Key(), CachedFormat::Pcm16, shapes)) {
            for (CachedClip& clip : *cached)
                clips_[clip.name] = AudioClip::FromPcm16(clip.name, std::move(clip.pcm16));
            return false;
        }
    }
    // A cached bank keeps its effects as 16 bits, as it reads them back next time: half the
    // memory and half the file, no audible difference for our effects, and every launch
    // plays the same samples.
    const bool cached = !cacheDir_.empty() && !effects.empty();
    std::vector<std::vector<float>> rendered = RenderAll(effects);
    for (size_t i = 0; i < effects.size(); ++i) {
        const std::string& name = effectNames_[i];
        clips_[name] = cached ? AudioClip::FromPcm16(name, ToPcm16(rendered[i]))
                              : AudioClip::FromFloat(name, std::move(rendered[i]));
    }
    return cached;
}

void ClipBank::WriteEffects() {
    // Two recipes of one name leave one clip for both: such a bank does not match its recipes
    // on the next read, so it keeps no file.
    std::set<std::string_view> names(effectNames_.begin(), effectNames_.end());
    if (names.size() != effectNames_.size()) return;
    std::vector<CachedClipView> clips;
    clips.reserve(effectNames_.size());
    for (const std::string& name : effectNames_) {
        const ClipPtr& clip = clips_.at(name);
        clips.push_back({name, clip->Pcm16Data(), static_cast<size_t>(clip->frames())});
    }
    WriteClipCache(EffectsCacheFile(), Key(), CachedFormat::Pcm16, clips);
}

ClipPtr ClipBank::Find(std::string_view name) {
    const auto it = clips_.find(std::string(name));
    if (it == clips_.end()) {
        std::lock_guard lock(mutex_);
        if (reported_.insert(std::string(name)).second) {
            log::Warning("audio: no clip named '{}'", name);
        }
        return nullptr;
    }
    if (!it->second->IsReady()) {
        const size_t track = trackIndex_.at(it->first);
        if (mode_ == MusicMode::Lazy) {
            if (Claim(track)) MakeTrack(track);
            it->second->WaitUntilReady();  // another thread may be rendering it
        } else {
            {
                std::lock_guard lock(mutex_);
                if (!tracks_[track].claimed) queue_.push_front(track);
            }
            wake_.notify_one();
        }
    }
    return it->second;
}

void ClipBank::WaitForMusic() {
    // Help with the rendering rather than only waiting: whatever is left unclaimed is made
    // here, and tracks another thread took are waited for.
    for (size_t track = 0; track < tracks_.size(); ++track)
        if (Claim(track)) MakeTrack(track);
    for (const Track& t : tracks_) t.clip->WaitUntilReady();
}

bool ClipBank::Claim(size_t track) {
    std::lock_guard lock(mutex_);
    if (tracks_[track].claimed) return false;
    tracks_[track].claimed = true;
    return true;
}

bool ClipBank::ClaimNext(size_t& track) {
    while (!queue_.empty()) {
        track = queue_.front();
        queue_.pop_front();
        if (!tracks_[track].claimed) {
            tracks_[track].claimed = true;
            return true;
        }
    }
    return false;
}

void ClipBank::MakeTrack(size_t track) {
    const synth::MusicRecipe& recipe = recipes_[tracks_[track].recipe];
    const std::shared_ptr<AudioClip>& clip = tracks_[track].clip;
    const std::filesystem::path file = TrackCacheFile(clip->name());
    if (!file.empty()) {
        if (auto cached =
                ReadClipCache(file, Key(), CachedFormat::Pcm16, {{clip->name(), clip->frames()}})) {
            clip->FillPcm16(std::move(cached->front().pcm16));
            return;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    synth::Sequence sequence(recipe.timing);
    recipe.compose(sequence);
    std::vector<float> samples = sequence.Render(kMusicPeak, &stop_);
    if (stop_.load()) return;  // the bank is going: leave it pending, write nothing
    // Music is long; 16-bit halves its memory at no audible cost for chiptune.
    std::vector<int16_t> pcm = ToPcm16(samples);
    samples = {};
    clip->FillPcm16(std::move(pcm));
    log::Info("audio: music '{}' rendered in {:.0f} ms", clip->name(), MillisecondsSince(start));
    // Written from the clip itself, ready and unchanging from now on: no copy of the track.
    if (!file.empty())
        WriteClipCache(file, Key(), CachedFormat::Pcm16,
                       {{clip->name(), clip->Pcm16Data(), static_cast<size_t>(clip->frames())}});
}

void ClipBank::RenderInBackground() {
    std::unique_lock lock(mutex_);
    while (!stop_.load()) {
        if (writeEffects_) {
            writeEffects_ = false;
            lock.unlock();
            WriteEffects();
            lock.lock();
            continue;
        }
        size_t track = 0;
        if (ClaimNext(track)) {
            lock.unlock();
            MakeTrack(track);
            lock.lock();
            continue;
        }
        wake_.wait(lock);
    }
}

}  // namespace engine

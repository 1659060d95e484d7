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

}  // namespace

ClipBank::ClipBank(const ClipBankDef& def) : mode_(def.music), recipes_(def.tracks) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::vector<float>> rendered = RenderAll(def.effects);
    for (size_t i = 0; i < def.effects.size(); ++i) {
        std::string name(def.effects[i].name);
        if (clips_.count(name))
            log::Error("audio: two clip recipes are named '{}'; the last wins", name);
        effectNames_.push_back(name);
        clips_[name] = AudioClip::FromFloat(name, std::move(rendered[i]));
    }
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
        queue_.push_back(i);
    }
    if (mode_ == MusicMode::Eager) WaitForMusic();
    startupMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    log::Info("audio: {} clips set up in {:.1f} ms", clips_.size(), startupMilliseconds_);
    if (mode_ == MusicMode::Background) worker_ = std::thread([this] { RenderInBackground(); });
}

ClipBank::~ClipBank() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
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
            if (Claim(track)) RenderTrack(track);
            it->second->WaitUntilReady();  // another thread may be rendering it
        } else {
            std::lock_guard lock(mutex_);
            queue_.push_front(track);
        }
    }
    return it->second;
}

void ClipBank::WaitForMusic() {
    // Help with the rendering rather than only waiting: whatever is left unclaimed is rendered
    // here, and tracks another thread took are waited for.
    size_t track = 0;
    while (ClaimNext(track)) RenderTrack(track);
    // A claimed track is always finished, even by a worker asked to stop.
    for (const Track& t : tracks_) t.clip->WaitUntilReady();
}

bool ClipBank::Claim(size_t track) {
    std::lock_guard lock(mutex_);
    if (tracks_[track].claimed) return false;
    tracks_[track].claimed = true;
    return true;
}

bool ClipBank::ClaimNext(size_t& track) {
    std::lock_guard lock(mutex_);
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

void ClipBank::RenderTrack(size_t track) {
    const synth::MusicRecipe& recipe = recipes_[tracks_[track].recipe];
    synth::Sequence sequence(recipe.timing);
    recipe.compose(sequence);
    // Music is long; 16-bit halves its memory at no audible cost for chiptune.
    tracks_[track].clip->FillPcm16(ToPcm16(sequence.Render(0.55f)));
}

void ClipBank::RenderInBackground() {
    size_t track = 0;
    while (!stop_.load() && ClaimNext(track)) RenderTrack(track);
}

}  // namespace engine

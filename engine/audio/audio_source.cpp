/*
 * A handle to play state that lives in the mixer: it stores just the mixer's address and an id.
 * Construction registers the state, destruction removes it, and a move hands both over. The
 * controls and queries go through With, which finds the state and runs a small function on it
 * under the mixer's lock, so each change is seen whole by a concurrent Mix. Such a function must
 * not call another method of a source on the same mixer, as the mutex is not recursive.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log/log.h"

namespace engine {

AudioSource::AudioSource(AudioMixer& mixer) : mixer_(&mixer), id_(mixer.CreateSource()) {}

AudioSource::~AudioSource() {
    if (mixer_) mixer_->DestroySource(id_);
}

// Emptying the other handle keeps its destructor from removing the state that now belongs to this
// one.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : mixer_(std::exchange(other.mixer_, nullptr)), id_(std::exchange(other.id_, 0)) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The state held so far is removed first, which ends whatever it was playing; overwriting
        // the id would leave it in the mixer with no owner.
        if (mixer_) mixer_->DestroySource(id_);
        mixer_ = std::exchange(other.mixer_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Runs `f` on this source's state under the mixer's lock. A moved-from source has no state;
// `f` then gets a throwaway one, so every call is safe and does nothing lasting.
template <typename F>
auto AudioSource::With(F&& f) const {
    if (!mixer_) {
        AudioMixer::Source none;
        return f(none);
    }
    std::lock_guard lock(mixer_->mutex_);
    AudioMixer::Source* source = mixer_->Find(id_);
    if (!source) {
        AudioMixer::Source none;
        return f(none);
    }
    return f(*source);
}

void AudioSource::SetClip(ClipPtr clip) {
    With([&](AudioMixer::Source& s) {
        // Assigning the clip already in place changes nothing, so it plays on without a restart.
        if (s.clip == clip) return;
        s.clip = std::move(clip);
        s.mainActive = false;
        s.delayFrames = 0;
        s.main = {};
    });
}

ClipPtr AudioSource::clip() const {
    return With([](AudioMixer::Source& s) { return s.clip; });
}

void AudioSource::SetLoop(bool loop) {
    With([&](AudioMixer::Source& s) { s.loop = loop; });
}

bool AudioSource::loop() const {
    return With([](AudioMixer::Source& s) { return s.loop; });
}

void AudioSource::SetVolume(float volume) {
    // Needed because clamp returns NaN unchanged, and a NaN gain would spread into the mixed
    // samples.
    if (std::isnan(volume)) {
        log::Error("audio source: volume is not a number, keeping the current one");
        return;
    }
    With([&](AudioMixer::Source& s) { s.volume = std::clamp(volume, 0.0f, 1.0f); });
}

float AudioSource::volume() const {
    return With([](AudioMixer::Source& s) { return s.volume; });
}

void AudioSource::SetMute(bool mute) {
    With([&](AudioMixer::Source& s) { s.mute = mute; });
}

bool AudioSource::mute() const {
    return With([](AudioMixer::Source& s) { return s.mute; });
}

void AudioSource::Play() {
    PlayDelayed(0.0);
}

void AudioSource::PlayDelayed(double seconds) {
    if (!std::isfinite(seconds)) {
        log::Error("audio source: delay of {} seconds, playing at once", seconds);
        seconds = 0.0;
    }
    // Delays are held in frames: 0.5 s becomes 22050. Negative ones become 0, which means the clip
    // starts at the next mix or step.
    const int64_t delay = std::max<int64_t>(0, std::llround(seconds * kSampleRate));
    With([&](AudioMixer::Source& s) {
        s.paused = false;
        s.main = {};
        s.mainActive = s.clip != nullptr;
        // Without a clip the delay is dropped too, so a waiting delay implies an active main
        // voice.
        s.delayFrames = s.mainActive ? delay : 0;
        if (s.mainActive) s.main.clip = s.clip;
    });
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
    if (!clip) {
        log::Debug("audio source: one-shot without a clip, nothing to play");
        return;
    }
    if (std::isnan(volumeScale)) {
        log::Error("audio source: one-shot '{}' with a volume scale that is not a number",
                   clip->name());
        return;
    }
    With([&](AudioMixer::Source& s) {
        if (s.oneShots.size() >= AudioMixer::kMaxOneShotsPerSource) {
            if (!s.droppedOneShot)
                log::Warning(
                    "audio source: {} one-shots at once, '{}' replaces the oldest (and so on "
                    "from now on, without a further note)",
                    s.oneShots.size(), clip->name());
            s.droppedOneShot = true;
            // New one-shots are appended at the back, so the front is the oldest. With 32 held, it
            // goes before the new one is added and the count stays at 32.
            s.oneShots.erase(s.oneShots.begin());
        }
        // A negative scale becomes 0, which still runs the one-shot to its end in silence. There
        // is no upper limit here; the mixer clamps the finished sum.
        s.oneShots.push_back({std::move(clip), 0, std::max(volumeScale, 0.0f)});
    });
}

void AudioSource::Pause() {
    With([](AudioMixer::Source& s) { s.paused = true; });
}

void AudioSource::UnPause() {
    With([](AudioMixer::Source& s) { s.paused = false; });
}

void AudioSource::Stop() {
    With([](AudioMixer::Source& s) {
        // Lifts the pause as well, so one-shots started later are heard without UnPause. The
        // assigned clip, loop, volume and mute stay as they were for the next Play.
        s.paused = false;
        s.mainActive = false;
        s.delayFrames = 0;
        s.main = {};
        s.oneShots.clear();
    });
}

bool AudioSource::IsPlaying() const {
    // The main voice counts as active from the moment Play is called, so a clip still waiting for
    // its delay reports as playing.
    return With(
        [](AudioMixer::Source& s) { return !s.paused && (s.mainActive || !s.oneShots.empty()); });
}

bool AudioSource::IsPaused() const {
    return With([](AudioMixer::Source& s) { return s.paused; });
}

double AudioSource::Time() const {
    return With([](AudioMixer::Source& s) {
        if (!s.mainActive || s.delayFrames > 0) return 0.0;
        // The position wraps when a clip loops, so this is the time within the current pass: frame
        // 22050 gives 0.5 s.
        return static_cast<double>(s.main.position) / kSampleRate;
    });
}

}  // namespace engine

/*
 * Sums the voices of all sources into one stereo buffer and keeps their play positions, counted in
 * clip frames. A voice is moved on either by mixing it or by skipping the same number of frames
 * silently, and both ways report when it has ended so that the caller can drop it. Delayed starts
 * are counted apart from positions, because with a device the two run on different clocks. The
 * public calls take the mutex themselves, while MoveOn, CountDelays and Find expect it to be held
 * already.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

template <typename T>
void MixChunk(const T* data, float scale, int channels, int64_t position, int64_t count, float gain,
              float* out) {
    // Folds the format scale into the gain once per chunk: a 16-bit sample of 16384 at gain 0.5
    // adds 16384 / 32768 * 0.5 = 0.25.
    const float g = gain * scale;
    if (channels == 1) {
        const T* in = data + position;
        for (int64_t i = 0; i < count; ++i) {
            const float s = static_cast<float>(in[i]) * g;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
    } else {
        const T* in = data + 2 * position;
        for (int64_t i = 0; i < 2 * count; ++i) out[i] += static_cast<float>(in[i]) * g;
    }
}

// Moves `voice` on by `frames` without producing sound; false once a non-looping voice is over.
bool MoveVoice(AudioClip const& clip, int64_t& position, bool loop, int64_t frames) {
    if (!clip.IsReady()) return true;  // pending clips wait at their start
    const int64_t length = clip.frames();
    if (length <= 0) return false;
    position += frames;
    if (position < length) return true;
    if (!loop) return false;
    // The modulo copes with steps longer than the clip: at 90 of 100 frames, a step of 225 gives
    // 315 and lands on 15.
    position %= length;
    return true;
}

// Adds `frames` of `clip` from `position` into `out`; false once a non-looping voice is over.
bool MixVoice(AudioClip const& clip, int64_t& position, bool loop, float gain, float* out,
              int frames) {
    // A silent voice still has to keep time, so it takes the cheap path that leaves the buffer
    // untouched.
    if (gain <= 0.0f) return MoveVoice(clip, position, loop, frames);
    if (!clip.IsReady()) return true;
    const int64_t length = clip.frames();
    if (length <= 0) return false;
    int64_t done = 0;
    while (done < frames) {
        if (position >= length) {
            if (!loop) return false;
            position %= length;
        }
        // Stops at the end of the clip so that reads stay inside its data. For a looping clip of
        // 100 frames at position 90, a request for 25 is mixed as 10, then 15 from the start.
        const int64_t chunk = std::min<int64_t>(frames - done, length - position);
        if (clip.IsPcm16()) {
            MixChunk(clip.Pcm16Data(), 1.0f / 32768.0f, clip.channels(), position, chunk, gain,
                     out + 2 * done);
        } else {
            MixChunk(clip.FloatData(), 1.0f, clip.channels(), position, chunk, gain,
                     out + 2 * done);
        }
        position += chunk;
        done += chunk;
    }
    // A clip that ends exactly with the buffer leaves the loop before the check at its top, so its
    // end is settled here instead of one call late.
    if (position >= length) {
        if (!loop) return false;
        position %= length;
    }
    return true;
}

}  // namespace

void AudioMixer::Mix(float* stereoOut, int frames) {
    if (frames <= 0) return;
    std::fill(stereoOut, stereoOut + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& [id, source] : sources_) {
        if (source.paused) continue;
        const float gain = source.mute ? 0.0f : source.volume;
        if (source.mainActive && source.delayFrames == 0 &&
            !MixVoice(*source.main.clip, source.main.position, source.loop, gain, stereoOut,
                      frames)) {
            source.mainActive = false;
            source.main = {};
        }
        std::erase_if(source.oneShots, [&](Voice& v) {
            return !MixVoice(*v.clip, v.position, false, gain * v.gain, stereoOut, frames);
        });
    }
    // Clamped once after all voices are summed, so that opposite signs can cancel first: 0.8 + 0.7
    // - 0.6 gives 0.9, where clamping along the way would give 0.4.
    for (int i = 0; i < 2 * frames; ++i) stereoOut[i] = std::clamp(stereoOut[i], -1.0f, 1.0f);
}

void AudioMixer::MoveOn(Source& source, int64_t frames) {
    if (source.paused || frames <= 0) return;
    if (source.mainActive && source.delayFrames == 0 &&
        !MoveVoice(*source.main.clip, source.main.position, source.loop, frames)) {
        source.mainActive = false;
        source.main = {};
    }
    std::erase_if(source.oneShots,
                  [&](Voice& v) { return !MoveVoice(*v.clip, v.position, false, frames); });
}

void AudioMixer::CountDelays(int64_t frames, bool carry) {
    if (frames <= 0) return;
    for (auto& [id, source] : sources_) {
        if (source.paused || !source.mainActive || source.delayFrames == 0) continue;
        if (frames < source.delayFrames) {
            source.delayFrames -= frames;
            continue;
        }
        // The part of the step left after the delay ran out: 300 frames of delay in a step of 735
        // leave 435, which the clip is moved on by when carry is set.
        const int64_t late = frames - source.delayFrames;
        source.delayFrames = 0;
        source.main.position = 0;
        if (carry && !MoveVoice(*source.main.clip, source.main.position, source.loop, late)) {
            source.mainActive = false;
            source.main = {};
        }
    }
}

int64_t AudioMixer::TakeFrames(double seconds, double& remainder) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
    const double total = seconds * kSampleRate + remainder;
    const double whole = std::floor(total);
    // Keeps the fraction for the next call so that short steps don't lose time: 0.0001 s is 4.41
    // frames, so three calls from zero give 4, 4 and 5.
    remainder = total - whole;
    return static_cast<int64_t>(whole);
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    const int64_t frames = TakeFrames(seconds, advanceRemainder_);
    // Positions move before delays are counted. The other way round, a clip whose delay ends in
    // this step would be moved by its late part and then again by the whole step.
    for (auto& [id, source] : sources_) MoveOn(source, frames);
    CountDelays(frames, true);
}

void AudioMixer::AdvanceDelays(double seconds) {
    std::lock_guard lock(mutex_);
    // Nothing is carried over here, since Mix moves the positions and skipping the late frames
    // would cut off the start of the sound.
    CountDelays(TakeFrames(seconds, delayRemainder_), false);
}

size_t AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& [id, source] : sources_) {
        count += (source.mainActive ? 1 : 0) + source.oneShots.size();
    }
    return count;
}

uint32_t AudioMixer::CreateSource() {
    std::lock_guard lock(mutex_);
    const uint32_t id = nextId_++;
    sources_[id] = Source{};
    return id;
}

void AudioMixer::DestroySource(uint32_t id) {
    std::lock_guard lock(mutex_);
    sources_.erase(id);
}

// Takes no lock, because AudioSource calls it with the mutex held and locking again would
// deadlock. The pointer is good until that source is erased, so it should not be kept past the
// lock.
AudioMixer::Source* AudioMixer::Find(uint32_t id) {
    const auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

}  // namespace engine

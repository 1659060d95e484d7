/*
 * Holds PCM samples that are written once and then read by other threads without a lock. The float
 * and 16-bit factories fill their clip straight away, while a pending one waits for a later fill
 * call. Both routes end in Fill, which fits the buffer to the promised length and then raises the
 * ready flag. Readers go by that flag, so storage and format must be settled before it is set.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

namespace {

int CheckedChannels(const std::string& name, int channels) {
    if (channels == 1 || channels == 2) return channels;
    log::Error("audio clip '{}': {} channels is not supported, using mono", name, channels);
    return 1;
}

}  // namespace

AudioClip::AudioClip(std::string name, int64_t frames, int channels, bool pcm16)
    : name_(std::move(name)),
      channels_(channels),
      frames_(std::max<int64_t>(frames, 0)),
      pcm16_(pcm16) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                int channels) {
    channels = CheckedChannels(name, channels);
    // Counts whole frames: 5 stereo samples give 5 / 2 = 2 frames, and Fill then cuts the buffer
    // to 4. The channel check must come first, since 0 channels would divide by zero here.
    auto clip = Pending(std::move(name), static_cast<int64_t>(samples.size()) / channels, channels);
    clip->FillFloat(std::move(samples));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples,
                                                int channels) {
    channels = CheckedChannels(name, channels);
    auto clip = std::make_shared<AudioClip>(
        std::move(name), static_cast<int64_t>(samples.size()) / channels, channels, true);
    clip->FillPcm16(std::move(samples));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, int64_t frames, int channels) {
    channels = CheckedChannels(name, channels);
    return std::make_shared<AudioClip>(std::move(name), frames, channels, false);
}

void AudioClip::WaitUntilReady() const {
    ready_.wait(false, std::memory_order_acquire);
}

float AudioClip::Sample(int64_t frame, int channel) const {
    if (!IsReady() || frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) {
        return 0.0f;
    }
    const size_t index = static_cast<size_t>(frame * channels_ + channel);
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just under 1.
    return pcm16_ ? static_cast<float>(pcm16s_[index]) / 32768.0f : floats_[index];
}

template <typename T>
void AudioClip::Fill(std::vector<T>& target, std::vector<T> samples) {
    if (IsReady()) {
        log::Error("audio clip '{}': samples handed over twice, keeping the first", name_);
        return;
    }
    const size_t want = static_cast<size_t>(frames_ * channels_);
    if (samples.size() != want) {
        log::Error("audio clip '{}': got {} samples for {} frames of {} channel(s), fitting", name_,
                   samples.size(), frames_, channels_);
        samples.resize(want, T{});
    }
    target = std::move(samples);
    // Publishes the move above: this release pairs with the acquire in IsReady, so a thread that
    // sees true also sees the samples.
    ready_.store(true, std::memory_order_release);
    ready_.notify_all();
}

void AudioClip::FillFloat(std::vector<float> samples) {
    if (pcm16_ && !IsReady()) {
        // A pending clip takes whichever format its renderer chose.
        pcm16_ = false;
    }
    Fill(floats_, std::move(samples));
}

void AudioClip::FillPcm16(std::vector<int16_t> samples) {
    // A refused second handover must leave the format alone, or readers would turn to the empty
    // vector.
    if (!IsReady()) pcm16_ = true;
    Fill(pcm16s_, std::move(samples));
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence; clamp alone would pass NaN on to lround. An input of
        // 0.5 scales to 16383.5 and rounds away from zero to 16384.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

}  // namespace engine

#pragma once
// A sound held in memory: 16-bit or float PCM at kSampleRate, mono or stereo, with a name.
//
// A clip may be created "pending": its name and length are known at once but its samples are
// written later by another thread (music is rendered in the background so launch stays fast).
// Readers test IsReady() before touching samples; a pending clip plays as silence held at its
// start. Once ready, a clip never changes again, so any thread may read it without a lock.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kSampleRate = 44100;

class AudioClip {
  public:
    // Ready clips. `channels` is 1 or 2; samples are interleaved when stereo. A stereo buffer
    // with an odd number of samples loses its last, unpaired sample (logged).
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                int channels = 1);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, std::vector<int16_t> samples,
                                                int channels = 1);
    // A clip whose samples come later through Fill*(); `frames` fixes its length now.
    static std::shared_ptr<AudioClip> Pending(std::string name, int64_t frames, int channels = 1);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    double LengthSeconds() const { return static_cast<double>(frames_) / kSampleRate; }
    // Storage format; meaningful once IsReady().
    bool IsPcm16() const { return pcm16_; }

    bool IsReady() const { return ready_.load(std::memory_order_acquire); }
    // Blocks until the samples are in (returns at once for ready clips).
    void WaitUntilReady() const;

    // Sample `channel` of `frame` in [-1, 1]; 0 while pending or out of range.
    float Sample(int64_t frame, int channel = 0) const;
    // Raw storage, for the mixer's inner loop; valid only once IsReady().
    const float* FloatData() const { return floats_.data(); }
    const int16_t* Pcm16Data() const { return pcm16s_.data(); }

    // Hands the samples of a pending clip over (once; later calls are logged and ignored).
    // The sample count must be frames() * channels(); a short buffer is padded with silence
    // and a long one cut, both logged, so the length the mixer was promised stays true.
    void FillFloat(std::vector<float> samples);
    void FillPcm16(std::vector<int16_t> samples);

    // Use the factories; public only for make_shared.
    AudioClip(std::string name, int64_t frames, int channels, bool pcm16);

  private:
    template <typename T>
    void Fill(std::vector<T>& target, std::vector<T> samples);

    std::string name_;
    int channels_ = 1;
    int64_t frames_ = 0;
    bool pcm16_ = false;
    std::vector<float> floats_;
    std::vector<int16_t> pcm16s_;
    std::atomic<bool> ready_{false};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// Converts float samples in [-1, 1] (clamped) to 16-bit PCM.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace engine

/*
 * Turns a tone definition into samples and shapes whole buffers afterwards. For each frame AddTone
 * takes the swept and wobbled pitch, reads the oscillator at the current phase, filters the value,
 * scales it by gain and envelope level, and adds it to what the buffer already holds. Oscillator,
 * filter and noise state live in local variables, so tones don't affect each other and may be
 * added one after another into one buffer. Levels can pass 1 while mixing; scaling to a peak is a
 * separate call.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// With the default envelope, t = 0.034 is 0.03 s into a 0.06 s decay, giving 1 - 0.3 * 0.5 = 0.85.
// A decay of 0 fails its test, so nothing is divided by it.
float GateLevel(const Envelope& e, float t) {
    if (t < e.attack) return e.attack > 0.0f ? t / e.attack : 1.0f;
    t -= e.attack;
    if (t < e.decay) return 1.0f - (1.0f - e.sustain) * (t / e.decay);
    return e.sustain;
}

// sin(2 pi phase) for phase in [0, 1): a refined parabola, within 0.1% of the true sine and
// several times cheaper than std::sin, which dominated the render time.
float FastSine(float phase) {
    const float x = phase - 0.5f;
    const float p = 8.0f * x - 16.0f * x * std::fabs(x);
    return -(0.225f * (p * std::fabs(p) - p) + p);
}

// 2^x for the small exponents of a vibrato (|x| well under 0.5): a short series.
float SmallExp2(float x) {
    const float y = x * 0.6931472f;
    return 1.0f + y * (1.0f + y * (0.5f + y * (1.0f / 6.0f)));
}

}  // namespace

float Envelope::Level(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    if (t < gate) return GateLevel(*this, t);
    const float closed = GateLevel(*this, gate);
    if (release <= 0.0f) return 0.0f;
    return std::max(0.0f, closed * (1.0f - (t - gate) / release));
}

int64_t ToneFrames(const ToneDef& tone) {
    return SecondsToFrames(std::max(0.0f, tone.gate) + std::max(0.0f, tone.envelope.release));
}

void AddTone(const ToneDef& tone, std::vector<float>& buffer, int64_t startFrame, bool wrap) {
    const int64_t size = static_cast<int64_t>(buffer.size());
    if (size == 0) return;
    const int64_t frames = ToneFrames(tone);
    const float dt = 1.0f / kSampleRate;

    // The sweep is exponential (even in pitch), stepped by a constant ratio per frame.
    float frequency = tone.frequency;
    float sweepRatio = 1.0f;
    int64_t sweepFrames = 0;
    if (tone.endFrequency > 0.0f && tone.frequency > 0.0f) {
        const float sweepTime = tone.sweepTime > 0.0f ? tone.sweepTime : tone.gate;
        sweepFrames = std::max<int64_t>(1, SecondsToFrames(sweepTime));
        // Multiplying by this root once per frame reaches the end pitch after sweepFrames steps:
        // 400 to 100 Hz over 1000 frames passes 200 Hz at frame 500. At least one frame keeps the
        // exponent finite.
        sweepRatio = std::pow(tone.endFrequency / tone.frequency, 1.0f / sweepFrames);
    }
    const float duty = std::clamp(tone.duty, 0.01f, 0.99f);
    OnePoleLowPass lowPass(tone.lowPassHz > 0.0f ? tone.lowPassHz : 0.0f);
    OnePoleHighPass highPass(tone.highPassHz > 0.0f ? tone.highPassHz : 0.0f);
    Random random(tone.seed);
    float noiseValue = random.Bipolar();
    float phase = 0.0f;
    float vibratoPhase = 0.0f;
    const bool vibrato = tone.vibratoSemitones != 0.0f && tone.vibratoHz > 0.0f;
    const float vibratoStep = tone.vibratoHz * dt;
    const float vibratoDepth = tone.vibratoSemitones / 12.0f;
    // Envelope::Level, with the per-note constants taken out of the loop.
    const Envelope& envelope = tone.envelope;
    const float gate = tone.gate;
    const float closed = GateLevel(envelope, gate);
    // No release means silence the moment the gate closes.
    const float releaseRate = envelope.release > 0.0f ? closed / envelope.release : 1e30f;

    for (int64_t i = 0; i < frames; ++i) {
        int64_t index = startFrame + i;
        if (wrap) {
            // In C++ the remainder keeps the sign of a negative index: with size 100, -3 stays -3
            // and then becomes 97. A tone longer than the buffer laps it and adds onto itself.
            index %= size;
            if (index < 0) index += size;
        } else if (index >= size) {
            break;
        }
        const float t = static_cast<float>(i) * dt;
        // Vibrato bends this copy only; the sweep steps `frequency` itself, so the wobble never
        // builds up in the base pitch.
        float f = frequency;
        if (vibrato) {
            f *= SmallExp2(vibratoDepth * FastSine(vibratoPhase));
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.0f) vibratoPhase -= 1.0f;
        }
        if (i < sweepFrames) frequency *= sweepRatio;

        float value = 0.0f;
        switch (tone.wave) {
            case Wave::Sine:
                value = FastSine(phase);
                break;
            case Wave::Square:
                value = phase < duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                value = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                value = 2.0f * phase - 1.0f;
                break;
            case Wave::Noise:
                if (f <= 0.0f) {
                    noiseValue = random.Bipolar();
                } else if (phase + f * dt >= 1.0f) {
                    noiseValue = random.Bipolar();  // sample-and-hold: new value per period
                }
                value = noiseValue;
                break;
        }
        phase += f * dt;
        // Above the sample rate a frame can span more than one period, so all whole periods are
        // dropped; FastSine needs a phase below 1.
        if (phase >= 1.0f) phase -= std::floor(phase);

        if (tone.lowPassHz > 0.0f) value = lowPass.Process(value);
        // The test is needed: at cutoff 0 the inner low-pass returns its input, and subtracting
        // that would leave silence.
        if (tone.highPassHz > 0.0f) value = highPass.Process(value);
        const float level =
            t < gate ? GateLevel(envelope, t) : std::max(0.0f, closed - (t - gate) * releaseRate);
        // Frames before the buffer start are computed but not stored, so phase, filters and
        // envelope are already right at frame 0.
        if (index >= 0) buffer[index] += value * tone.gain * level;
    }
}

std::vector<float> RenderTone(const ToneDef& tone) {
    std::vector<float> buffer(static_cast<size_t>(ToneFrames(tone)), 0.0f);
    AddTone(tone, buffer, 0);
    return buffer;
}

OnePoleLowPass::OnePoleLowPass(float cutoffHz) {
    // A cutoff of 0 (or above Nyquist) passes everything.
    if (cutoffHz > 0.0f && cutoffHz < kSampleRate * 0.5f) {
        coefficient_ = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    }
}

void LowPass(std::vector<float>& buffer, float cutoffHz) {
    OnePoleLowPass filter(cutoffHz);
    for (float& s : buffer) s = filter.Process(s);
}

void HighPass(std::vector<float>& buffer, float cutoffHz) {
    OnePoleHighPass filter(cutoffHz);
    for (float& s : buffer) s = filter.Process(s);
}

void MixInto(std::vector<float>& target, const std::vector<float>& source, int64_t startFrame,
             float gain) {
    // Unlike AddTone without wrap, which cuts off what lies before the start, this moves the whole
    // source to 0.
    if (startFrame < 0) startFrame = 0;
    const size_t end = static_cast<size_t>(startFrame) + source.size();
    if (target.size() < end) target.resize(end, 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[startFrame + i] += source[i] * gain;
}

void CloseLoop(std::vector<float>& buffer, int64_t loopFrames, int64_t fadeFrames) {
    loopFrames = std::clamp<int64_t>(loopFrames, 0, static_cast<int64_t>(buffer.size()));
    fadeFrames =
        std::clamp<int64_t>(fadeFrames, 0, static_cast<int64_t>(buffer.size()) - loopFrames);
    // For 1000 frames with loop 900 and fade 300, the fade shrinks to the 100 tail frames. Holding
    // it to the loop length keeps the head writes out of the tail still to be read.
    fadeFrames = std::min(fadeFrames, loopFrames);
    // Frame i of the head becomes a blend that starts as the frame right after the loop end
    // (so it continues the last frame) and ends as the head itself.
    for (int64_t i = 0; i < fadeFrames; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fadeFrames);
        buffer[i] = buffer[i] * w + buffer[loopFrames + i] * (1.0f - w);
    }
    buffer.resize(static_cast<size_t>(loopFrames));
}

float Peak(const std::vector<float>& buffer) {
    float peak = 0.0f;
    for (float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(std::vector<float>& buffer, float peak) {
    const float current = Peak(buffer);
    if (current <= 0.0f) return;
    const float scale = peak / current;
    for (float& s : buffer) s *= scale;
}

float MidiToHz(float note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

}  // namespace engine::synth

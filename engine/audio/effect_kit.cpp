/*
 * Builds sound effects by adding tones to one growing buffer and normalising the result. Fx is the
 * builder: its adding calls return the object so they chain, and Finish ends the chain by moving
 * the buffer out. The functions after it are recipes that start from a ToneDef, scale its times
 * from a length or ring argument and pass the layers through Fx.
 */
#include "engine/audio/effect_kit.h"

#include <algorithm>

namespace engine::synth {

Fx& Fx::Add(const ToneDef& tone, double at) {
    const int64_t start = SecondsToFrames(at);
    const size_t end = static_cast<size_t>(start + ToneFrames(tone));
    // Grown first so the whole tone has room. New frames are silent, and a tone ending inside the
    // buffer leaves its length alone.
    if (buffer_.size() < end) buffer_.resize(end, 0.0f);
    AddTone(tone, buffer_, start);
    return *this;
}

// Replaces the instrument's own frequency and gate. With a step of 0.1 from 0, three notes start
// at 0, 0.1 and 0.2 seconds.
Fx& Fx::Arpeggio(const ToneDef& instrument, std::initializer_list<float> midis, double step,
                 double hold, double at) {
    ToneDef tone = instrument;
    tone.gate = static_cast<float>(hold);
    for (float midi : midis) {
        tone.frequency = MidiToHz(midi);
        Add(tone, at);
        at += step;
    }
    return *this;
}

Fx& Fx::Mix(const std::vector<float>& other, double at, float gain) {
    MixInto(buffer_, other, SecondsToFrames(at), gain);
    return *this;
}

std::vector<float> Fx::Finish(float peak) {
    Normalize(buffer_, peak);
    // Envelopes already end at silence; this only guards a recipe that stops abruptly.
    const size_t fade = std::min<size_t>(buffer_.size(), 64);
    // Works back from the last sample, which is multiplied by 0. In a full 64-sample fade, i = 32
    // gives 0.5. An empty buffer skips the loop.
    for (size_t i = 0; i < fade; ++i) {
        buffer_[buffer_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    // The buffer is a member, so a plain return would copy it. The Fx is spent afterwards.
    return std::move(buffer_);
}

// The second envelope value is fixed from the gate here (0.01 gives 0.006), so changing the gate
// later does not update it.
ToneDef Blip(Wave wave, float hz, float gate, float release) {
    ToneDef tone;
    tone.wave = wave;
    tone.frequency = hz;
    tone.gate = gate;
    tone.envelope = {0.002f, gate * 0.6f, 0.5f, release};
    return tone;
}

std::vector<float> Tick(float hz, float length) {
    ToneDef noise = Blip(Wave::Noise, 0.0f, 0.003f, 0.006f);
    noise.highPassHz = 3000.0f;
    ToneDef click = Blip(Wave::Square, hz, length, 0.004f);
    click.envelope.sustain = 0.0f;
    click.gain = 0.4f;
    return Fx().Add(noise).Add(click).Finish(0.7f);
}

std::vector<float> Ping(float hz, float ring) {
    ToneDef body = Blip(Wave::Sine, hz, 0.01f, ring);
    body.envelope.attack = 0.001f;
    body.envelope.sustain = 1.0f;
    // Copied after the envelope edits, so it inherits them.
    ToneDef octave = body;
    octave.frequency = hz * 2.0f;
    octave.gain = 0.25f;
    octave.envelope.release = ring * 0.6f;
    ToneDef edge = Blip(Wave::Triangle, hz * 3.0f, 0.01f, ring * 0.3f);
    edge.gain = 0.15f;
    return Fx().Add(body).Add(octave).Add(edge).Finish(0.8f);
}

std::vector<float> Thud(float hz, float length, float noiseLowPassHz) {
    ToneDef body = Blip(Wave::Sine, hz, length * 0.3f, length * 0.7f);
    body.endFrequency = hz / 3.0f;
    // Gate and release add up to the length, so the pitch falls throughout: 120 Hz ends at 40.
    body.sweepTime = length;
    body.gain = 0.9f;
    ToneDef knock = Blip(Wave::Noise, 0.0f, 0.01f, length * 0.4f);
    knock.lowPassHz = noiseLowPassHz;
    knock.gain = 0.9f;
    return Fx().Add(body).Add(knock).Finish(0.9f);
}

std::vector<float> Metal(float hz, float ring, uint32_t seed) {
    Fx fx;
    // Ratios of a struck bar: far from harmonic, which is what makes it read as metal.
    const float ratios[] = {1.0f, 2.756f, 5.404f, 8.933f};
    float gain = 0.5f;
    for (float ratio : ratios) {
        // Higher partials fade sooner: a ring of 1 gives releases of 1.5, 0.54, 0.28 and 0.17.
        ToneDef partial = Blip(Wave::Sine, hz * ratio, 0.005f, ring / ratio * 1.5f);
        partial.gain = gain;
        partial.envelope.sustain = 1.0f;
        fx.Add(partial);
        gain *= 0.7f;
    }
    ToneDef scrape = Blip(Wave::Noise, 0.0f, 0.02f, ring * 0.3f);
    scrape.highPassHz = 4000.0f;
    scrape.gain = 0.3f;
    scrape.seed = seed;
    return fx.Add(scrape).Finish(0.8f);
}

std::vector<float> Hiss(float length, float highPassHz, uint32_t seed) {
    ToneDef noise;
    noise.wave = Wave::Noise;
    noise.frequency = 0.0f;
    noise.gate = length * 0.5f;
    noise.envelope = {length * 0.15f, length * 0.35f, 0.6f, length * 0.5f};
    noise.highPassHz = highPassHz;
    noise.seed = seed;
    return Fx().Add(noise).Finish(0.7f);
}

std::vector<float> Whoosh(float fromHz, float toHz, float length, uint32_t seed) {
    ToneDef noise;
    noise.wave = Wave::Noise;
    noise.frequency = fromHz;
    noise.endFrequency = toHz;
    noise.gate = length * 0.4f;
    noise.sweepTime = length;
    noise.envelope = {length * 0.3f, length * 0.1f, 0.8f, length * 0.6f};
    // Takes the higher end, so rising and falling sweeps both fit under the filter.
    noise.lowPassHz = std::max(fromHz, toHz);
    noise.seed = seed;
    return Fx().Add(noise).Finish(0.7f);
}

std::vector<float> Bubble(float hz, float length) {
    ToneDef chirp = Blip(Wave::Sine, hz, length * 0.5f, length * 0.5f);
    // 400 Hz rises to 1000 over the length.
    chirp.endFrequency = hz * 2.5f;
    chirp.sweepTime = length;
    chirp.envelope.sustain = 0.8f;
    return Fx().Add(chirp).Finish(0.6f);
}

}  // namespace engine::synth

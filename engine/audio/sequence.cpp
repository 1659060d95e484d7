/*
 * Places tones on a beat grid as events and renders them, in the order they were added, into one
 * buffer exactly as long as the grid. A pitched note is turned into a hit once its pitch and gate
 * are set, so both share one event list. Rendering leaves the events unchanged and can be
 * repeated.
 */
#include "engine/audio/sequence.h"

#include <algorithm>

namespace engine::synth {

Sequence::Sequence(const SequenceDef& def) : def_(def) {
    def_.bpm = std::max(def_.bpm, 1.0f);
    def_.beatsPerBar = std::max(def_.beatsPerBar, 1);
    def_.bars = std::max(def_.bars, 1);
}

int64_t Sequence::Frames() const {
    return SecondsToFrames(TotalBeats() * SecondsPerBeat());
}

void Sequence::AddNote(const ToneDef& instrument, double beat, double beats, float midi,
                       float velocity) {
    ToneDef tone = instrument;
    // Keeps the sweep's interval under transposition: an instrument falling from 440 to 220 Hz has
    // ratio 0.5, so a note at 880 Hz ends at 440.
    const float ratio = tone.endFrequency > 0.0f && tone.frequency > 0.0f
                            ? tone.endFrequency / tone.frequency
                            : 0.0f;
    tone.frequency = MidiToHz(midi);
    if (ratio > 0.0f) tone.endFrequency = tone.frequency * ratio;
    tone.gate = static_cast<float>(beats * SecondsPerBeat() * 0.9);
    tone.gain *= velocity;
    AddHit(tone, beat, 1.0f);
}

void Sequence::AddHit(const ToneDef& tone, double beat, float velocity) {
    Event event{tone, SecondsToFrames(beat * SecondsPerBeat())};
    event.tone.gain *= velocity;
    // Each hit gets its own noise so repeated drums are not sample-identical.
    event.tone.seed = tone.seed * 2654435761u + static_cast<uint32_t>(events_.size() + 1);
    events_.push_back(event);
}

std::vector<float> Sequence::Render(float peak, const std::atomic<bool>* cancel) const {
    std::vector<float> buffer(static_cast<size_t>(Frames()), 0.0f);
    for (const Event& event : events_) {
        if (cancel && cancel->load(std::memory_order_relaxed)) return {};
        AddTone(event.tone, buffer, event.startFrame, true);
    }
    Normalize(buffer, peak);
    return buffer;
}

}  // namespace engine::synth

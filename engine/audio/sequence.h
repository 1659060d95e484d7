#pragma once
// Notes laid out on a bar/beat grid and rendered as one seamless loop: a note still sounding
// at the loop end rings on at the loop start, so the track repeats without a seam.

#include <atomic>
#include <vector>

#include "engine/audio/synth.h"

namespace engine::synth {

struct SequenceDef {
    float bpm = 100.0f;
    int beatsPerBar = 4;
    int bars = 16;
};

class Sequence {
  public:
    explicit Sequence(const SequenceDef& def);

    int Bars() const { return def_.bars; }
    double SecondsPerBeat() const { return 60.0 / def_.bpm; }
    double TotalBeats() const { return static_cast<double>(def_.bars) * def_.beatsPerBar; }
    int64_t Frames() const;

    // A pitched note: `instrument` with its frequency set to `midi` and its gate to `beats`
    // (shortened a little so repeated notes stay separate), gain scaled by `velocity`.
    void AddNote(const ToneDef& instrument, double beat, double beats, float midi,
                 float velocity = 1.0f);
    // An unpitched hit (drums): `tone` as it stands, gain scaled by `velocity`.
    void AddHit(const ToneDef& tone, double beat, float velocity = 1.0f);

    // Renders the loop; its peak is scaled to `peak`. When `cancel` is given and becomes true
    // meanwhile, gives up within a note and returns an empty buffer (a renderer told to stop).
    std::vector<float> Render(float peak, const std::atomic<bool>* cancel = nullptr) const;

  private:
    struct Event {
        ToneDef tone;
        int64_t startFrame;
    };
    SequenceDef def_;
    std::vector<Event> events_;
};

}  // namespace engine::synth

#pragma once
// Building blocks the effect recipes are written with: one buffer that layers tones at given
// times, plus the handful of sound shapes the art direction asks for (dry ticks, bright pings,
// thuds, metallic edges, hisses, bubbles, rising arpeggios).

#include <initializer_list>
#include <vector>

#include "engine/audio/synth.h"

namespace engine::synth {

class Fx {
  public:
    // Adds `tone` starting `at` seconds in.
    Fx& Add(const ToneDef& tone, double at = 0.0);
    // Notes of `instrument` one after another, `step` seconds apart, each held `hold` seconds.
    Fx& Arpeggio(const ToneDef& instrument, std::initializer_list<float> midis, double step,
                 double hold, double at = 0.0);
    // Mixes a finished buffer in.
    Fx& Mix(const std::vector<float>& other, double at = 0.0, float gain = 1.0f);
    // The effect, its peak scaled to `peak`, with a few frames of fade at the very end.
    std::vector<float> Finish(float peak = 0.8f);

  private:
    std::vector<float> buffer_;
};

// A tone of `wave` at `hz`, held `gate` seconds with a percussive envelope.
ToneDef Blip(Wave wave, float hz, float gate, float release = 0.03f);
// A dry tick: a few milliseconds of high noise and a short square click.
std::vector<float> Tick(float hz, float length);
// A bright ping: a sine and its octave, instant attack, ringing decay.
std::vector<float> Ping(float hz, float ring);
// A thud: a sine dropping from `hz` to a third of it, with a low noise knock.
std::vector<float> Thud(float hz, float length, float noiseLowPassHz = 900.0f);
// A metallic edge: inharmonic partials that ring briefly, over a bright noise scrape.
std::vector<float> Metal(float hz, float ring, uint32_t seed = 7);
// A hiss: high-passed noise swelling and fading over `length` seconds.
std::vector<float> Hiss(float length, float highPassHz, uint32_t seed = 11);
// A whoosh: noise whose grain sweeps from `fromHz` to `toHz`.
std::vector<float> Whoosh(float fromHz, float toHz, float length, uint32_t seed = 13);
// A bubble: a quick rising sine chirp.
std::vector<float> Bubble(float hz, float length = 0.05f);

}  // namespace engine::synth

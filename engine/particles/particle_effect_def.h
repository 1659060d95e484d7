#pragma once
// The definition of a particle effect: how particles are born, how they move and how they
// look over their life. Plain data, filled in by code or templates.

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/particles/particle_curves.h"

namespace engine {

enum class EmitShape {
    Point,   // from the origin, in every direction
    Circle,  // anywhere inside `shapeRadius`, moving outward from the centre
    Box,     // anywhere inside `boxSize` (centred), moving along `direction`
    Cone,    // from inside `shapeRadius` around the origin, within `coneAngle` of `direction`
};

enum class ParticleShape {
    Circle,  // disc of diameter `size`
    Square,  // square of side `size`, turned by the particle's rotation
    Spark,   // line of width `size`, stretched behind the particle by its velocity
};

enum class SimulationSpace {
    World,  // particles stay where they were born when the emitter moves
    Local,  // particles move with the emitter
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct ParticleEffectDef {
    std::string name = "particles";  // names the effect in log messages

    // Emission timeline.
    float duration = 1;    // seconds of one cycle; must be > 0
    bool looping = false;  // cycles repeat (bursts fire again) until Stop
    float rate = 10;       // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;  // births beyond this many live particles are skipped

    // Start values, each drawn uniformly from its range.
    FloatRange lifetime{1, 1};  // seconds; must be > 0
    FloatRange speed{1, 1};     // world units per second
    FloatRange size{0.1f, 0.1f};
    FloatRange rotation{0, 0};  // degrees
    FloatRange spin{0, 0};      // degrees per second
    Color color{1, 1, 1, 1};    // multiplied by colourOverLife

    // Where and which way particles are born.
    EmitShape shape = EmitShape::Cone;
    float shapeRadius = 0;  // Circle and Cone
    Vec2 boxSize{1, 1};     // Box
    float direction = 90;   // degrees, counter-clockwise from +x (90: up)
    float coneAngle = 25;   // half-angle of the spread in degrees

    // Motion.
    Vec2 gravity{0, 0};  // world units per second squared
    float drag = 0;      // velocity falls by exp(-drag * dt)

    // Looks over life (normalised age).
    std::vector<CurveKey> sizeOverLife;   // multiplier of the start size; none: 1
    std::vector<ColorKey> colorOverLife;  // multiplier of `color`; none: white
    ParticleShape particleShape = ParticleShape::Circle;
    float sparkStretch = 0.04f;  // spark length per unit of speed (seconds)

    SimulationSpace space = SimulationSpace::World;
};

}  // namespace engine

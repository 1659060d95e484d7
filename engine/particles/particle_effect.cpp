/*
 * Runs a particle effect on a timeline of cycles. The constructor repairs the definition once, and
 * the later code divides by and loops over its values without checking them again. Update first
 * ages and moves the live particles, then walks the elapsed time cycle by cycle and passes due
 * bursts and rate births to Emit, which gives each newborn the age it has at the end of the frame.
 * Draw only reads the particles and turns them into shapes. All random values come from one
 * generator, so the order of draws is part of what a seed reproduces.
 */
#include "engine/particles/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {

// Births this close to due are made now; it absorbs float rounding of summed frame times.
constexpr double kBirthSlack = 1e-4;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void OrderRange(FloatRange& r, const std::string& name, const char* field) {
    if (r.min > r.max) {
        log::Error("particle effect '{}': {} min {} is above max {}; swapped", name, field, r.min,
                   r.max);
        std::swap(r.min, r.max);
    }
}

}  // namespace

ParticleEffect::ParticleEffect(ParticleEffectDef def, uint32_t seed)
    : def_(std::move(def)), rng_(seed) {
    Validate();
}

void ParticleEffect::Validate() {
    const std::string& n = def_.name;
    // Written as a negated comparison so that NaN is replaced too; the rate, lifetime, burst and
    // drag checks use the same form.
    if (!(def_.duration > 0)) {
        log::Error("particle effect '{}': duration {} must be > 0; using 1", n, def_.duration);
        def_.duration = 1;
    }
    if (!(def_.rate >= 0)) {
        log::Error("particle effect '{}': rate {} must be >= 0; using 0", n, def_.rate);
        def_.rate = 0;
    }
    if (def_.maxParticles < 0) {
        log::Error("particle effect '{}': maxParticles {} must be >= 0; using 0", n,
                   def_.maxParticles);
        def_.maxParticles = 0;
    }
    // Ranges are put in order before the lifetime minimum is checked, so that check sees the
    // smaller end. A lifetime of {2, -1} becomes {-1, 2} here and {0.01, 2} below.
    OrderRange(def_.lifetime, n, "lifetime");
    OrderRange(def_.speed, n, "speed");
    OrderRange(def_.size, n, "size");
    OrderRange(def_.rotation, n, "rotation");
    OrderRange(def_.spin, n, "spin");
    if (!(def_.lifetime.min > 0)) {
        log::Error("particle effect '{}': lifetime min {} must be > 0; using 0.01", n,
                   def_.lifetime.min);
        def_.lifetime.min = 0.01f;
        // Keeps the range ordered when both ends were too small: {-3, -1} ends as {0.01, 0.01}.
        def_.lifetime.max = std::max(def_.lifetime.max, def_.lifetime.min);
    }
    for (ParticleBurst& b : def_.bursts) {
        if (!(b.time >= 0 && b.time < def_.duration) || b.count < 0) {
            log::Error(
                "particle effect '{}': burst at {} s of {} particles is outside the {} s "
                "cycle or negative; clamped",
                n, b.time, b.count, def_.duration);
            // The upper limit is the largest float below the duration. Update fires bursts in a
            // half-open interval, so one placed exactly at the duration would never fire. This
            // needs the duration to be repaired already.
            b.time = std::clamp(std::isfinite(b.time) ? b.time : 0.0f, 0.0f,
                                std::nextafter(def_.duration, 0.0f));
            b.count = std::max(b.count, 0);
        }
    }
    if (!(def_.drag >= 0)) {
        log::Error("particle effect '{}': drag {} must be >= 0; using 0", n, def_.drag);
        def_.drag = 0;
    }
    NormaliseKeys(def_.sizeOverLife, "particle effect '" + n + "'", "sizeOverLife");
    NormaliseKeys(def_.colorOverLife, "particle effect '" + n + "'", "colorOverLife");
}

// Keeps the top 24 of the generator's 32 bits, as many as a float holds exactly, and divides by
// 2^24, so u lies in [0, 1). For lo = 2, hi = 4 and u = 0.5 the result is 3.
float ParticleEffect::Uniform(float lo, float hi) {
    // mt19937 is fully specified by the standard, so a seed replays on every platform.
    float u = static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * u;
}

// The three counters are reset together because born_ counts births from the start of cycle 0. The
// generator is not reseeded, so a second Play continues the random stream.
void ParticleEffect::Play() {
    emitting_ = true;
    time_ = 0;
    cycle_ = 0;
    born_ = 0;
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

// Velocity changes before position, so the move uses the new velocity. The exponential keeps drag
// from reversing a particle however long the step: drag 1 over 0.1 s leaves about 90% of the
// velocity.
void ParticleEffect::Integrate(Particle& p, float dt) const {
    p.velocity += def_.gravity * dt;
    if (def_.drag > 0) p.velocity *= std::exp(-def_.drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
}

void ParticleEffect::AdvanceParticles(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age < p.lifetime) Integrate(p, dt);
    }
    // Stable removal keeps birth order, which is the draw order.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// `age` is the time from birth to the end of the current frame.
void ParticleEffect::Emit(int count, float age) {
    for (int i = 0; i < count; ++i) {
        // Births over the limit are dropped for good: Update still counts them in born_, so they
        // are not made up once room appears.
        if (static_cast<int>(particles_.size()) >= def_.maxParticles) return;
        Particle p;
        p.lifetime = Uniform(def_.lifetime);
        // Only the lifetime has been drawn by now, so such a particle uses one random number.
        // Replaying a seed therefore needs the same frame times as well.
        if (age >= p.lifetime) continue;  // born and gone inside this frame
        float speed = Uniform(def_.speed);
        p.startSize = Uniform(def_.size);
        p.rotation = Uniform(def_.rotation) * kDegToRad;
        p.spin = Uniform(def_.spin) * kDegToRad;

        Vec2 axis = Vec2{1, 0}.Rotated(def_.direction * kDegToRad);
        // Box keeps this direction; the other shapes replace it.
        Vec2 dir = axis;
        switch (def_.shape) {
            case EmitShape::Point:
                dir = Vec2{1, 0}.Rotated(Uniform(0, 2 * kPi));
                break;
            case EmitShape::Circle: {
                float a = Uniform(0, 2 * kPi);
                float r = def_.shapeRadius * std::sqrt(Uniform(0, 1));  // uniform over the disc
                dir = Vec2{1, 0}.Rotated(a);
                p.position = dir * r;
                break;
            }
            case EmitShape::Box:
                p.position = {Uniform(-0.5f, 0.5f) * def_.boxSize.x,
                              Uniform(-0.5f, 0.5f) * def_.boxSize.y};
                break;
            case EmitShape::Cone: {
                // The axis turned by a quarter turn: a cone starts from a line of length 2 *
                // shapeRadius across its direction, not from a disc.
                Vec2 across{-axis.y, axis.x};
                p.position = across * Uniform(-def_.shapeRadius, def_.shapeRadius);
                dir = axis.Rotated(Uniform(-def_.coneAngle, def_.coneAngle) * kDegToRad);
                break;
            }
        }
        p.velocity = dir * speed;
        if (def_.space == SimulationSpace::World) p.position += position_;
        p.age = age;
        // One step covers the whole time since birth, starting from the birth position set above.
        Integrate(p, age);
        particles_.push_back(p);
    }
}

void ParticleEffect::Update(float dt) {
    if (!(dt > 0)) return;
    // Must come before the births, which already carry their age; afterwards they would be aged
    // twice.
    AdvanceParticles(dt);

    // Each pass covers the time up to the end of the cycle. With duration 1, time_ 0.9 and dt 0.3,
    // the passes cover 0.9 to 1 and then 0 to 0.2.
    float left = dt;
    while (emitting_ && left > 0) {
        float start = time_;
        float end = std::min(def_.duration, start + left);
        float span = end - start;
        for (const ParticleBurst& b : def_.bursts) {
            // `left - span` is the part of the frame after this pass. In the case above a burst at
            // 0.95 is born with age 0.05 + 0.2 = 0.25.
            if (b.time >= start && b.time < end) Emit(b.count, end - b.time + (left - span));
        }
        if (def_.rate > 0) {
            // Births sit at whole multiples of 1 / rate since Play, counted from the cycle
            // index and the time inside the cycle so a cycle's end lands exactly and float
            // frame times never lose the last birth.
            double cycleStart = static_cast<double>(cycle_) * def_.duration;
            auto due =
                static_cast<long long>(std::floor(def_.rate * (cycleStart + end) + kBirthSlack));
            // Numbering starts at 1, so the first rate birth comes 1 / rate after Play. At rate
            // 10, duration 1, cycle 1 and end 0.25, due is 12, and birth 12 falls at 0.2 in this
            // cycle.
            for (long long j = born_ + 1; j <= due; ++j) {
                float born = static_cast<float>(static_cast<double>(j) / def_.rate - cycleStart);
                // The slack can admit a birth slightly after `end`, whose age would be negative
                // without the max.
                Emit(1, std::max(0.0f, end - born) + (left - span));
            }
            born_ = std::max(born_, due);
        }
        left -= span;
        time_ = end;
        if (time_ >= def_.duration) {
            if (!def_.looping) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            ++cycle_;
        }
        if (span <= 0) break;  // guards against a duration too small to advance
    }
}

void ParticleEffect::Draw(DrawList& list, Vec2 origin, int sortingLayer, int order) const {
    Vec2 shift = def_.space == SimulationSpace::Local ? origin : Vec2{};
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = p.startSize * EvaluateCurve(def_.sizeOverLife, t);
        Color color = Multiply(def_.color, EvaluateGradient(def_.colorOverLife, t));
        // Hidden particles are skipped but stay alive, so a curve may bring them back later.
        if (size <= 0 || color.a <= 0) continue;
        DrawShape s;
        s.fill = color;
        s.sortingLayer = sortingLayer;
        s.order = order;
        Vec2 at = p.position + shift;
        switch (def_.particleShape) {
            case ParticleShape::Circle:
                s.kind = ShapeKind::Circle;
                s.center = at;
                s.radius = size * 0.5f;
                break;
            case ParticleShape::Square:
                s.kind = ShapeKind::RoundedRect;
                s.center = at;
                s.size = {size, size};
                s.rotation = p.rotation;
                break;
            case ParticleShape::Spark:
                s.kind = ShapeKind::Line;
                // The line runs from behind the particle to its position: velocity (10, 0) with
                // stretch 0.04 gives a tail 0.4 units long.
                s.points = {at - p.velocity * def_.sparkStretch, at};
                s.width = size;
                break;
        }
        list.Add(std::move(s));
    }
}

}  // namespace engine

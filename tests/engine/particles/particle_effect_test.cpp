/*
 * Runs particle effects on hand-fed frame times, with no world or window, and checks births,
 * deaths, motion and the shapes they draw. A test fills in a ParticleEffectDef, builds a
 * ParticleEffect from it, calls Play and then Update, and reads the result from the particle list
 * or from a DrawList. Ranges with equal ends and a zero cone angle take the randomness out where
 * exact values are compared; elsewhere a seed makes runs repeatable. Several checks depend on how
 * a frame is cut, so the step sizes are part of what is tested.
 */
#include "engine/particles/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine {
namespace {

// A still, long-lived effect so that counts only reflect births.
ParticleEffectDef Still() {
    // The duration keeps its default, and the cases below count on that being one second: a
    // looping burst of 5 has fired at 0, 1 and 2 s by 2.05 s, which gives 15.
    ParticleEffectDef d;
    d.rate = 0;
    d.lifetime = {100, 100};
    d.speed = {0, 0};
    d.maxParticles = 1000;
    return d;
}

// Whole frames of `dt` covering at least `seconds`.
void Advance(ParticleEffect& e, float seconds, float dt) {
    // The small subtraction keeps a quotient such as 1 / (1/60), which may land just above 60 in
    // float, from being rounded up to an extra frame.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-3f));
    for (int i = 0; i < frames; ++i) e.Update(dt);
}

TEST(ParticleEffect, EmitsBurstsAndRateAtTheRightTimes) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float rate;
        bool looping;
        int maxParticles;
        float seconds;
        int expected;
    };
    // Expected counts follow from the one-second duration: without looping, a rate of 10 stops at
    // 10 births although 3 s pass. At 0.75 s the same rate has made 7 whole particles, and with
    // the burst of 4 that is 11.
    const Case cases[] = {
        {"burst at start", {{0, 12}}, 0, false, 1000, 0.01f, 12},
        {"second burst not yet", {{0, 10}, {0.5f, 5}}, 0, false, 1000, 0.45f, 10},
        {"second burst fired", {{0, 10}, {0.5f, 5}}, 0, false, 1000, 0.55f, 15},
        {"looping bursts repeat", {{0, 5}}, 0, true, 1000, 2.05f, 15},
        {"one-shot bursts do not", {{0, 5}}, 0, false, 1000, 2.05f, 5},
        {"capped by maxParticles", {{0, 50}}, 0, false, 20, 0.1f, 20},
        {"rate over the duration", {}, 10, false, 1000, 3, 10},
        {"rate plus burst", {{0, 4}}, 10, false, 1000, 0.75f, 11},
        {"looping rate", {}, 10, true, 1000, 2.5f, 25},
    };
    for (const Case& c : cases) {
        // The counts must not depend on the frame length. At 0.25 the 0.45 s case really runs two
        // frames, to 0.5 s, so it also requires that a burst due exactly at the end of a frame
        // waits for the next one.
        for (float dt : {1.0f / 60, 0.25f}) {
            ParticleEffectDef d = Still();
            d.bursts = c.bursts;
            d.rate = c.rate;
            d.looping = c.looping;
            d.maxParticles = c.maxParticles;
            ParticleEffect e(d, 5);
            e.Play();
            // Shortens the frame for cases briefer than dt: 0.01 s runs as one frame of 0.01
            // instead of overshooting to 0.25.
            Advance(e, c.seconds, std::min(dt, c.seconds));
            EXPECT_EQ(e.ParticleCount(), c.expected) << c.name << " dt " << dt;
        }
    }
}

TEST(ParticleEffect, StopLetsParticlesFinishThenEnds) {
    ParticleEffectDef d = Still();
    d.looping = true;
    d.rate = 30;
    d.lifetime = {0.5f, 0.8f};
    ParticleEffect e(d);
    EXPECT_FALSE(e.IsPlaying());
    e.Play();
    Advance(e, 1, 1.0f / 60);
    // Particles live at least 0.5 s, so at 30 a second about 15 from the last half second must be
    // alive here, whatever lifetimes were drawn.
    ASSERT_GT(e.ParticleCount(), 10);
    e.Stop();
    EXPECT_TRUE(e.IsPlaying());  // particles still alive
    EXPECT_FALSE(e.IsEmitting());
    int before = e.ParticleCount();
    // Shorter than the minimum lifetime of 0.5 s, so the particles born just before Stop are still
    // alive and keep the effect playing.
    Advance(e, 0.3f, 1.0f / 60);
    EXPECT_LT(e.ParticleCount(), before);  // no new births, some died
    EXPECT_TRUE(e.IsPlaying());
    // Brings the time since Stop to 0.85 s, past the longest lifetime of 0.8 s, so the last
    // particle must be gone.
    Advance(e, 0.55f, 1.0f / 60);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
}

TEST(ParticleEffect, OneShotEndsByItselfAndPlayRestarts) {
    ParticleEffectDef d = Still();
    d.duration = 0.5f;
    d.bursts = {{0, 3}};
    d.lifetime = {0.2f, 0.2f};
    ParticleEffect e(d);
    e.Play();
    e.Update(0.1f);
    EXPECT_EQ(e.ParticleCount(), 3);
    // Play rewinds the emission but keeps living particles. The first three are 0.15 s old after
    // the next update, under their 0.2 s life, so they count along with the three new ones.
    e.Play();  // restart while running: the burst fires again
    e.Update(0.05f);
    EXPECT_EQ(e.ParticleCount(), 6);
    // Ten more frames take the restarted run to 0.55 s, past its duration of 0.5 s and long after
    // the last particle died.
    Advance(e, 0.5f, 0.05f);
    EXPECT_FALSE(e.IsPlaying());
    // Clear removes particles at once, emission untouched.
    e.Play();
    e.Update(0.01f);
    e.Clear();
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_TRUE(e.IsEmitting());
}

TEST(ParticleEffect, GravityAndDragMoveParticles) {
    ParticleEffectDef d = Still();
    d.bursts = {{0, 1}};
    d.gravity = {0, -10};
    ParticleEffect falling(d);
    falling.Play();
    // Steps this fine keep the error of simple stepwise integration near g * dt / 2 = 0.02, inside
    // the 0.05 allowed below.
    Advance(falling, 1, 1.0f / 240);
    ASSERT_EQ(falling.ParticleCount(), 1);
    const Particle& p = falling.Particles()[0];
    EXPECT_NEAR(p.position.y, -5, 0.05f);  // y = g t^2 / 2
    EXPECT_NEAR(p.position.x, 0, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -10, 1e-3f);

    d.gravity = {};
    d.speed = {4, 4};
    d.direction = 0;
    // With no cone the particle leaves exactly along direction 0, the positive x axis, so x alone
    // carries the whole motion.
    d.coneAngle = 0;
    d.drag = 2;
    ParticleEffect dragged(d);
    dragged.Play();
    Advance(dragged, 1, 1.0f / 240);
    // v = v0 e^(-k t); x = v0 (1 - e^(-k t)) / k
    EXPECT_NEAR(dragged.Particles()[0].velocity.x, 4 * std::exp(-2.0f), 0.01f);
    // With v0 = 4 and k = 2, one second leaves a speed of about 0.54 and a distance of about 1.73.
    EXPECT_NEAR(dragged.Particles()[0].position.x, 2 * (1 - std::exp(-2.0f)), 0.02f);
}

TEST(ParticleEffect, LongFrameSpreadsBirthsOverIt) {
    // One 1-second frame at 10 per second: births at 0.1 s, 0.2 s ... 1.0 s, each already
    // moved for the rest of the frame, as if the frame had been cut finely.
    ParticleEffectDef d = Still();
    d.rate = 10;
    d.speed = {1, 1};
    d.direction = 0;
    d.coneAngle = 0;
    ParticleEffect e(d);
    e.Play();
    e.Update(1);
    ASSERT_EQ(e.ParticleCount(), 10);
    for (int i = 0; i < 10; ++i) {
        // Particle i is born at 0.1 * (i + 1) s, so the first is 0.9 s old at the end of the frame
        // and the last is 0. At speed 1 the distance equals the age. The index also relies on
        // particles being kept in order of birth.
        float age = 0.9f - 0.1f * i;
        EXPECT_NEAR(e.Particles()[i].age, age, 1e-4f);
        EXPECT_NEAR(e.Particles()[i].position.x, age, 1e-4f);
    }
}

TEST(ParticleEffect, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleEffectDef d = Still();
    d.bursts = {{0, 1}};
    d.lifetime = {2, 2};
    d.size = {0.4f, 0.4f};
    d.color = Color{1, 1, 1, 0.5f};
    d.colorOverLife = {{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 0}}};
    d.sizeOverLife = {{0, 1}, {0.5f, 2}, {1, 0}};
    ParticleEffect e(d);
    e.Play();
    e.Update(0.5f);  // quarter of the life
    // Age 1 of 2 falls halfway along the colour gradient, giving equal red and blue and an alpha
    // of 0.5, and right on the middle size key, which doubles the size.
    e.Update(0.5f);  // half of the life
    DrawList list;
    e.Draw(list, {}, 3, 7);
    ASSERT_EQ(list.Shapes().size(), 1u);
    const DrawShape& s = list.Shapes()[0];
    EXPECT_EQ(s.kind, ShapeKind::Circle);
    EXPECT_NEAR(s.fill.r, 0.5f, 1e-4f);
    EXPECT_NEAR(s.fill.b, 0.5f, 1e-4f);
    EXPECT_NEAR(s.fill.a, 0.25f, 1e-4f);  // start colour alpha times the gradient's
    EXPECT_NEAR(s.radius, 0.4f, 1e-4f);   // size 0.4 doubled, radius is half
    EXPECT_EQ(s.sortingLayer, 3);
    EXPECT_EQ(s.order, 7);
    // Fully transparent particles are not drawn.
    d.colorOverLife = {{0, Color{1, 1, 1, 1}}, {0.5f, Color{1, 1, 1, 0}}};
    ParticleEffect faded(d);
    faded.Play();
    // Age 1.5 of 2 is 0.75 of the life, beyond the last key at 0.5, so the curve has to hold its
    // last alpha of 0. The count below shows that the particle is still alive and merely not
    // drawn.
    faded.Update(1.5f);
    ASSERT_EQ(faded.ParticleCount(), 1);
    DrawList late;
    faded.Draw(late, {}, 0, 0);
    EXPECT_TRUE(late.Shapes().empty());
}

TEST(ParticleEffect, SameSeedReplaysExactly) {
    ParticleEffectDef d;
    d.looping = true;
    d.rate = 40;
    d.lifetime = {0.3f, 0.9f};
    d.speed = {1, 3};
    d.size = {0.05f, 0.2f};
    d.shape = EmitShape::Circle;
    d.shapeRadius = 0.3f;
    d.gravity = {0, -3};
    // Builds a new effect for every run, so the seed is all that can differ between the lists of
    // centres.
    auto drawAfter = [&](uint32_t seed) {
        ParticleEffect e(d, seed);
        e.Play();
        Advance(e, 1.2f, 1.0f / 60);
        DrawList list;
        e.Draw(list, {}, 0, 0);
        std::vector<Vec2> centres;
        for (const DrawShape& s : list.Shapes()) centres.push_back(s.center);
        return centres;
    };
    std::vector<Vec2> a = drawAfter(42);
    // Two empty lists would compare equal, so the replay check needs at least one drawn particle.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, drawAfter(42));
    // Guards against a seed that is accepted but ignored.
    EXPECT_NE(a, drawAfter(43));
}

TEST(ParticleEffect, WorldParticlesStayBehindLocalOnesMoveWithTheEmitter) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleEffectDef d = Still();
        d.bursts = {{0, 1}};
        d.space = space;
        ParticleEffect e(d);
        e.SetPosition({2, 1});
        e.Play();
        e.Update(0.1f);
        e.SetPosition({5, 1});  // the emitter moves on
        DrawList list;
        // The origin passed to Draw must shift local particles alone. The world one stays at its
        // birthplace (2, 1), while the local one, kept at offset (0, 0), lands on (5, 1).
        e.Draw(list, e.Position(), 0, 0);
        ASSERT_EQ(list.Shapes().size(), 1u);
        Vec2 expected = space == SimulationSpace::World ? Vec2{2, 1} : Vec2{5, 1};
        EXPECT_NEAR(list.Shapes()[0].center.x, expected.x, 1e-5f);
        EXPECT_NEAR(list.Shapes()[0].center.y, expected.y, 1e-5f);
    }
}

TEST(ParticleEffect, SparksStretchAlongTheirVelocityAndSquaresTurn) {
    ParticleEffectDef d = Still();
    d.bursts = {{0, 1}};
    d.speed = {5, 5};
    d.direction = 0;
    d.coneAngle = 0;
    d.particleShape = ParticleShape::Spark;
    d.sparkStretch = 0.1f;
    ParticleEffect spark(d);
    spark.Play();
    // The elapsed 0.1 s puts the head at 5 * 0.1 = 0.5. The stretch happens to be 0.1 as well, so
    // the tail lies 0.5 behind it, back at the start.
    spark.Update(0.1f);
    DrawList list;
    spark.Draw(list, {}, 0, 0);
    ASSERT_EQ(list.Shapes().size(), 1u);
    const DrawShape& line = list.Shapes()[0];
    ASSERT_EQ(line.kind, ShapeKind::Line);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_NEAR(line.points[1].x - line.points[0].x, 0.5f, 1e-4f);  // 5 u/s * 0.1 s
    EXPECT_NEAR(line.points[1].x, 0.5f, 1e-4f);                     // head where it is

    d.particleShape = ParticleShape::Square;
    d.speed = {0, 0};
    d.rotation = {30, 30};
    d.spin = {90, 90};
    ParticleEffect square(d);
    square.Play();
    square.Update(1);
    DrawList squares;
    square.Draw(squares, {}, 0, 0);
    ASSERT_EQ(squares.Shapes().size(), 1u);
    EXPECT_EQ(squares.Shapes()[0].kind, ShapeKind::RoundedRect);
    // 30 degrees at birth plus 90 a second for one second is 120; the drawn shape carries radians.
    EXPECT_NEAR(squares.Shapes()[0].rotation, 120 * kDegToRad, 1e-4f);
}

TEST(ParticleEffect, EmissionShapesPlaceAndAimParticles) {
    ParticleEffectDef d = Still();
    d.bursts = {{0, 200}};
    d.speed = {1, 1};
    d.lifetime = {10, 10};
    struct Case {
        EmitShape shape;
        bool (*ok)(const Particle&);
    };
    const Case cases[] = {
        {EmitShape::Point, [](const Particle& p) { return p.position.Length() < 0.0101f; }},
        {EmitShape::Circle,
         [](const Particle& p) {  // inside the radius, moving outward
             // At speed 1 the single 0.01 s update moves a particle by 0.01, so the bound is the
             // radius of 0.5 plus that travel and some slack.
             return p.position.Length() <= 0.51f + 0.0101f &&
                    Vec2::Dot(p.position, p.velocity) >= 0;
         }},
        {EmitShape::Box,
         [](const Particle& p) {
             // Box particles leave straight up whatever the cone angle, so the 0.01 they have
             // risen is taken off before comparing with the half height of 0.25.
             return std::fabs(p.position.x) <= 1.0f && std::fabs(p.position.y - 0.01f) <= 0.25f &&
                    std::fabs(p.velocity.x) < 1e-5f;
         }},
        {EmitShape::Cone,
         [](const Particle& p) {  // within 20 degrees of straight up
             // The speed is 1, so the upward velocity is the cosine of the angle from vertical: at
             // least about 0.94 within 20 degrees.
             return p.velocity.y >= std::cos(20 * kDegToRad) - 1e-4f;
         }},
    };
    for (const Case& c : cases) {
        d.shape = c.shape;
        d.shapeRadius = 0.5f;
        d.boxSize = {2, 0.5f};
        d.coneAngle = 20;
        ParticleEffect e(d, 9);
        e.Play();
        e.Update(0.01f);
        ASSERT_EQ(e.ParticleCount(), 200);
        for (const Particle& p : e.Particles())
            ASSERT_TRUE(c.ok(p)) << static_cast<int>(c.shape) << " at " << p.position.x << ","
                                 << p.position.y;
    }
}

TEST(ParticleEffect, BadDefinitionIsLoggedAndMadeSafe) {
    // Has to exist before the effect is built, because the definition is checked in the
    // constructor.
    log::ScopedLogCapture capture;
    ParticleEffectDef d;
    d.name = "broken";
    d.duration = 0;
    d.lifetime = {0, 0};
    d.size = {0.3f, 0.1f};
    d.bursts = {{5, 3}};
    d.sizeOverLife = {{1, 0}, {0, 1}};
    ParticleEffect e(d);
    // One message for each of five faults: zero duration, zero lifetime, a size range with its
    // ends reversed, a burst after the end, and curve keys out of order.
    EXPECT_GE(capture.Count("'broken'"), 5);
    EXPECT_TRUE(capture.Contains("duration"));
    EXPECT_TRUE(capture.Contains("lifetime"));
    EXPECT_TRUE(capture.Contains("sizeOverLife"));
    e.Play();
    for (int i = 0; i < 200; ++i) e.Update(1.0f / 60);  // runs without dividing by zero
    EXPECT_LE(e.Def().size.min, e.Def().size.max);
    // The keys were given with time 1 first, so reading 1 at time 0 shows that they have been put
    // in order.
    EXPECT_FLOAT_EQ(EvaluateCurve(e.Def().sizeOverLife, 0), 1);
}

}  // namespace
}  // namespace engine

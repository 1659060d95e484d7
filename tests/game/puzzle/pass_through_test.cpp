// Nothing passes through a wall at the speeds the levels can produce: the physics runs its
// continuous collision only in steps where a body could travel past a wall, so these are the
// cases that must find those steps. The wall is the thinnest a level has (0.1); the fastest
// fall is from the top of the play band to its bottom (8.55 units: 13 units a second), and no
// arrow flies further than the band's diagonal (10.8 units in its 0.7 s flight).

#include "engine/liquid_bodies/liquid_emitter.h"
#include "game/puzzle/arrow_enemy_puzzle.h"
#include "game/puzzle/enemy.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

constexpr float kThinnestWall = 0.1f;
constexpr float kFastestFall = 13.0f;  // sqrt(2 * 9.81 * 8.55)

struct Shot {
    const char* what;
    const char* piece;  // a template, or empty for a bare liquid particle
    float speed;        // towards the wall
    bool sideways;      // into an upright wall rather than down onto a floor
};

class PassThrough : public PiecesTest, public ::testing::WithParamInterface<Shot> {};

TEST_P(PassThrough, BodyStopsAtTheThinnestWall) {
    const Shot& shot = GetParam();
    // The wall's near face at 0, the body a little over a step's travel away from it.
    const Vec2 wallSize = shot.sideways ? Vec2{kThinnestWall, 3} : Vec2{3, kThinnestWall};
    const Vec2 wallAt = shot.sideways ? Vec2{kThinnestWall / 2, 0} : Vec2{0, -kThinnestWall / 2};
    Box("Wall", wallAt, wallSize)->SetTag("Platform");
    const Vec2 start = shot.sideways ? Vec2{-0.9f, 0} : Vec2{0, 0.9f};
    engine::Object* body = *shot.piece ? Spawn(shot.piece, start) : Ball("Drop", start, 0.07f);
    ASSERT_NE(body, nullptr);
    auto* rb = body->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    rb->SetVelocity(shot.sideways ? Vec2{shot.speed, 0} : Vec2{0, -shot.speed});
    if (shot.sideways) rb->SetGravityScale(0);
    for (int step = 0; step < 50; ++step) {
        Frames(1);
        const Vec2 at = Pos(body);
        ASSERT_LT(shot.sideways ? at.x : -at.y, 0.0f)
            << shot.what << ": its centre went past the wall's near face after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PassThrough,
                         ::testing::Values(Shot{"liquid particle falling", "", kFastestFall, false},
                                           Shot{"liquid particle thrown", "", kFastestFall, true},
                                           Shot{"rock falling", "Pieces/Rock", kFastestFall, false},
                                           Shot{"rock at twice the fastest fall", "Pieces/Rock",
                                                2 * kFastestFall, true},
                                           Shot{"box falling", "Pieces/Box", kFastestFall, false}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// A static wall that code moves (a pin sliding out) pushes a resting particle ahead of it,
// never through it, at a pin's fastest: a 2-unit pin's 4-unit slide in 0.45 s with its
// quadratic ease ends at 17.8 units a second.
TEST_F(PiecesTest, SlidingWallPushesAParticleAheadOfIt) {
    Floor(0);
    engine::Object* drop = Ball("Drop", {0, 0.07f}, 0.07f);
    engine::Object* pin = Box("Pin", {-1.2f, 0.1f}, {2, 0.2f});
    Frames(1);
    const float perStep = 17.8f * static_cast<float>(kFrame);
    for (int step = 0; step < 12; ++step) {
        const Vec2 p = Pos(pin);
        pin->GetTransform().SetPosition(Vec2{p.x + perStep, p.y});
        Frames(1);
        ASSERT_GT(Pos(drop).x, Pos(pin).x + 1.0f)
            << "the particle is behind the pin's front after step " << step;
    }
}

// Lava let go one floor above its tank (3 units, as the three-floor levels stack them) lands
// faster than its particles' radius a step and stays in the tank, every particle. The tank's
// floor and walls are thinner than a pin (0.15), what liquid rests on in the levels.
TEST_F(PiecesTest, LiquidDroppedIntoATankStaysInIt) {
    const float half = 0.85f, height = 2.0f, wall = 0.15f;
    Box("TankFloor", {0, -wall / 2}, {2 * half + wall, wall});
    Box("TankLeft", {-half, height / 2}, {wall, height});
    Box("TankRight", {half, height / 2}, {wall, height});
    world.GetServices().Set<engine::ComponentRegistry>(&registry);
    engine::Object* lava = Spawn("Pieces/LavaBody", {0, 3.4f});
    world.GetServices().Set<engine::ComponentRegistry>(nullptr);
    ASSERT_NE(lava, nullptr);
    auto* emitter = lava->GetComponent<engine::LiquidEmitter>();
    ASSERT_NE(emitter, nullptr);
    const int count = emitter->AliveCount();
    ASSERT_GT(count, 40);
    Seconds(3);
    int inside = 0;
    for (engine::LiquidDrop* d : emitter->Drops()) {
        const Vec2 p = Pos(&d->GetObject());
        inside += std::abs(p.x) < half && p.y > 0 && p.y < height;
    }
    EXPECT_EQ(inside, count) << "particles left the tank through its walls or floor";
}

// The longest flight an archer's arrow can have is its fastest: it still stops at a thin wall.
TEST_F(PiecesTest, FastestArrowStopsAtTheThinnestWall) {
    Floor(0);
    Box("Wall", {3, 0.7f}, {kThinnestWall, 3})->SetTag("Platform");
    engine::Object* archerObject = Spawn("Pieces/EnemyArcher", {8, 0});
    ASSERT_NE(archerObject, nullptr);
    Enemy* archer = archerObject->GetComponentInChildren<Enemy>();
    ASSERT_NE(archer, nullptr);
    ArrowEnemyPuzzle* arrow = archer->arrowEnemyPuzzle.Get();
    ASSERT_NE(arrow, nullptr);
    engine::Object* target = archerObject->FindDescendant("Target");
    ASSERT_NE(target, nullptr);
    // 10.8 units left of the arrow's rest, at its height: the wall lies on the way.
    const Vec2 rest = Pos(&arrow->GetObject());
    target->GetTransform().SetPosition(Vec2{rest.x - 10.8f, rest.y});
    float leftmost = rest.x;
    for (int frame = 0; frame < 300 && !arrow->onTarget; ++frame) {
        Frames(1);
        leftmost = std::min(leftmost, Pos(&arrow->GetObject()).x);
    }
    ASSERT_TRUE(arrow->onTarget) << "the arrow never hit anything";
    // The arrow (0.42 long) is through once its tail is past the wall's far face.
    EXPECT_GT(leftmost + 0.21f, 3 - kThinnestWall / 2) << "the arrow went through the wall";
}

}  // namespace
}  // namespace game::testing

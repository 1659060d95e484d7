// Pins: tap to slide out, alternation of multi-move and control pins, crossing pins that block
// each other, completion effects, pause and x2 speed.

#include "game/puzzle/latch.h"

#include "game/core/key_tag.h"
#include "game/puzzle/latch_control.h"
#include "game/puzzle/pin_ghim_check.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Builds pins in code, taps or presses them, runs the clock and checks where they stop and what
// they report. A frame must run between building a pin and using it, because its ready flag and
// end point are read only after that. A DragLatch sound marks a tap that started a move and
// CollGhim one that was refused; ClickDone and the effects such as hiding or posting OpenHero come
// at the end of the move. The crossing tests add GhimCheck areas, which hold a pin's ready flag
// down while another pin lies across it.
class LatchTest : public PiecesTest {
  protected:
    // A pin 2 units long (markers at -1 and +1), so it slides 4 units when pulled.
    Latch* Pin(const std::string& name, Vec2 at, std::string_view tag = KeyTag::Latch,
               LatchType type = LatchType::OneMove, engine::Object* parent = nullptr,
               float rotation = 0) {
        // The position is local to the parent when one is given, and the rotation is in degrees.
        engine::Object* o = Box(name, at, {2, 0.3f}, false, parent);
        o->SetTag(std::string(tag));
        o->GetTransform().SetLocalRotation(rotation);
        auto* pin = o->AddComponent<Latch>();
        // The markers are children of the pin, so they turn with it and set the direction of the
        // slide; being 2 apart, they give a slide of 4.
        pin->P0 = Marker("P0", {-1, 0}, o)->GetHandle();
        pin->P1 = Marker("P1", {1, 0}, o)->GetHandle();
        pin->latchType = type;
        // Tests wait 0.6 seconds to be past the end of a 0.5 second move, so a longer time here
        // would break them.
        pin->time = 0.5f;
        // With linear easing the pin covers 8 units a second, which the tests that stop partway
        // rely on.
        pin->ease = "Linear";
        return pin;
    }
    static float X(const Latch* pin) { return Local(&pin->GetObject()).x; }
};

TEST_F(LatchTest, OneMovePinWithHideOnEndCannotBeTappedDuringItsMoveAndVanishesAtItsEnd) {
    Latch* pin = Pin("Pin", {0, 0});
    pin->hideOnEnd = true;
    Frames(1);
    EXPECT_TRUE(pin->ready);
    EXPECT_FLOAT_EQ(pin->end1.x, 4);

    ASSERT_EQ(TapAt({0.5f, 0}), &pin->GetObject());
    EXPECT_EQ(SoundCount(SoundId::DragLatch), 1);
    Frames(5);
    // The tap aims at where the pin is now, so a miss can't be blamed on the pin having slid away
    // from the point.
    EXPECT_EQ(TapAt(Pos(&pin->GetObject())), nullptr) << "its collider is off while it moves";
    EXPECT_EQ(SoundCount(SoundId::DragLatch), 1);
    EXPECT_TRUE(pin->GetObject().ActiveSelf());
    EXPECT_FALSE(pin->ClickDone);

    // With the five frames above, this makes 0.6 seconds since the tap.
    Seconds(0.5);
    EXPECT_TRUE(pin->ClickDone);
    EXPECT_FALSE(pin->GetObject().ActiveSelf());
    EXPECT_NEAR(X(pin), 4, 1e-4);
}

TEST_F(LatchTest, OneMovePinTappedAgainReplaysTheSameMove) {
    Latch* pin = Pin("Pin", {0, 0});
    Frames(1);
    Tap(&pin->GetObject());
    Seconds(0.6);
    Tap(&pin->GetObject());
    Seconds(0.6);
    // The second tap runs to the same end point, 4, and does not add another 4 to reach 8.
    EXPECT_NEAR(X(pin), 4, 1e-4);
    EXPECT_EQ(SoundCount(SoundId::DragLatch), 2);
}

TEST_F(LatchTest, MultiMovePinTappedThreeTimesEndsOut) {
    Latch* pin = Pin("Pin", {1, 2}, KeyTag::Latch, LatchType::MultiMove);
    Frames(1);
    std::vector<float> stops;
    for (int i = 0; i < 3; ++i) {
        Tap(&pin->GetObject());
        Seconds(0.6);
        stops.push_back(X(pin));
    }
    ASSERT_EQ(stops.size(), 3u);
    // From its start at x = 1 the pin goes out to 1 + 4 = 5, back to 1 and out again, so an odd
    // number of taps leaves it out.
    EXPECT_NEAR(stops[0], 5, 1e-4);
    EXPECT_NEAR(stops[1], 1, 1e-4);
    EXPECT_NEAR(stops[2], 5, 1e-4);
    EXPECT_TRUE(pin->drag);
}

TEST_F(LatchTest, ControlPinMovesOnlyByItsButtonAndTurnsBackFromWhereItIsOnRelease) {
    Latch* pin = Pin("Pin", {0, 0}, KeyTag::Latch, LatchType::Control);
    engine::Object* button = Box("Button", {0, -3}, {1, 1});
    button->AddComponent<ControlLatch>()->latch = engine::HandleOf(pin);
    Frames(1);

    Tap(&pin->GetObject());
    Seconds(0.6);
    EXPECT_NEAR(X(pin), 0, 1e-5) << "taps on a control pin itself are ignored";

    PressAt({0, -3});
    // At 8 units a second, 0.24 seconds brings the pin to about 1.92, inside the bounds below.
    Seconds(0.24);
    float halfway = X(pin);
    EXPECT_GT(halfway, 1.5f);
    EXPECT_LT(halfway, 2.5f);
    Release();
    Frames(1);
    EXPECT_LT(X(pin), halfway) << "it turns back at once";
    // The way back is at most the part already covered, so this wait is enough to reach the start
    // from halfway.
    Seconds(0.6);
    EXPECT_NEAR(X(pin), 0, 1e-4);

    PressAt({0, -3});
    Seconds(0.6);
    EXPECT_NEAR(X(pin), 4, 1e-4) << "held down, it stays out";
    Release();
    Seconds(0.6);
    EXPECT_NEAR(X(pin), 0, 1e-4);
}

TEST_F(LatchTest, PinPostsOpenHeroWhenItsMoveCompletesNotWhenItStarts) {
    Latch* pin = Pin("Pin", {0, 0});
    pin->LatchHero = true;
    Frames(1);
    Tap(&pin->GetObject());
    // At 0.4 seconds the 0.5 second move is still running, which is what rules out posting at the
    // start; the next 0.2 take it past the end.
    Seconds(0.4);
    EXPECT_EQ(bus->Count(EventID::OpenHero), 0);
    Seconds(0.2);
    EXPECT_EQ(bus->Count(EventID::OpenHero), 1);
}

TEST_F(LatchTest, PauseFreezesAMoveAndRefusesTapsWhileDoubleSpeedHalvesIt) {
    Latch* pin = Pin("Pin", {0, 0});
    Latch* other = Pin("Other", {0, 5});
    Frames(1);
    Tap(&pin->GetObject());
    Seconds(0.2);
    float x = X(pin);
    world.Clock().SetTimeScale(0);
    // Seconds counts real time, so it still runs its frames while the game clock stands still.
    Seconds(1);
    EXPECT_FLOAT_EQ(X(pin), x);
    Tap(&other->GetObject());
    EXPECT_EQ(SoundCount(SoundId::CollGhim), 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(X(other), 0);

    world.Clock().SetTimeScale(1);
    // The pin had 0.2 of its 0.5 seconds behind it before the pause; the remaining 0.3 fit in here
    // only if it resumes where it stopped.
    Seconds(0.4);
    EXPECT_TRUE(pin->ClickDone);

    world.Clock().SetTimeScale(2);
    Tap(&other->GetObject());
    Frames(12);  // 0.24 real seconds, 0.48 of game time
    EXPECT_FALSE(other->ClickDone);
    Frames(1);
    EXPECT_TRUE(other->ClickDone) << "0.5 s of game time in 0.26 real seconds";
}

TEST_F(LatchTest, RotatedPinSlidesAlongItsOwnAxisInsideAnOffsetParent) {
    engine::Object* level = Marker("Level", {10, 3});
    Latch* pin = Pin("Pin", {1, 1}, KeyTag::Latch, LatchType::OneMove, level, 90);
    Frames(1);
    // end1 is in the parent's space: turned by 90 degrees, the 4 units go up from (1, 1) to (1,
    // 5). The parent at (10, 3) then puts the pin at (11, 8) in the world.
    EXPECT_NEAR(pin->end1.x, 1, 1e-4);
    EXPECT_NEAR(pin->end1.y, 5, 1e-4);
    Tap(&pin->GetObject());
    Seconds(0.6);
    EXPECT_NEAR(Pos(&pin->GetObject()).x, 11, 1e-4);
    EXPECT_NEAR(Pos(&pin->GetObject()).y, 8, 1e-4);
}

// Both pins block each other here, so a test that wants one to move first has to set its ready
// flag by hand.
class CrossingPinsTest : public LatchTest {
  protected:
    // Pin A lies along x at the origin; pin B crosses it vertically at x = 0.8, inside A's
    // check area. Each "Ghim" pin carries a GhimCheck area the size of its own collider.
    void SetUp() override {
        engine::World::SpawnBatch batch(world);
        a = Pin("A", {0, 0}, KeyTag::Ghim);
        a->hideOnEnd = true;
        // The area is added after the two markers and so is the pin's last child, which the check
        // area tap test depends on.
        Box("CheckA", {0, 0}, {2.1f, 0.4f}, true, &a->GetObject())->AddComponent<GhimCheck>();
        b = Pin("B", {0.8f, 0}, KeyTag::Ghim, LatchType::OneMove, nullptr, 90);
        b->hideOnEnd = true;
        Box("CheckB", {0, 0}, {2.1f, 0.4f}, true, &b->GetObject())->AddComponent<GhimCheck>();
        chot = Marker("Chot", {3, 3});
        a->ListChot.push_back(chot->GetHandle());
    }
    Latch* a = nullptr;
    Latch* b = nullptr;
    engine::Object* chot = nullptr;
};

// Levels are made while a frame runs (the level controller's Start), so the physics step of
// that frame reports the crossing pin before the guarded pin's check area has started:
// starting must not make the pin ready again.
class MakesPiecesOnStart : public engine::Behaviour {
  public:
    std::function<void()> make;
    void Start() override { make(); }
};

TEST_F(LatchTest, ACrossingReportedBeforeTheAreaStartsKeepsThePinBlocked) {
    Latch* a = nullptr;
    // The component is added first and its make function set before a frame runs, so Start finds
    // it filled in.
    auto* maker = world.CreateObject("LevelMaker")->AddComponent<MakesPiecesOnStart>();
    maker->make = [&] {
        a = Pin("A", {0, 0}, KeyTag::Ghim);
        Box("CheckA", {0, 0}, {2.1f, 0.4f}, true, &a->GetObject())->AddComponent<GhimCheck>();
        // B carries no check area of its own; only A's blocking is under test.
        Pin("B", {0.8f, 0}, KeyTag::Ghim, LatchType::OneMove, nullptr, 90);
    };
    Frames(3);
    // A non-null pin proves that Start ran and built the pieces within these frames.
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->ready);
}

TEST_F(CrossingPinsTest, CrossedPinRefusesTapsUntilTheOtherIsPulledThenHidesItsListChot) {
    Frames(2);
    EXPECT_FALSE(a->ready);
    EXPECT_FALSE(b->ready);
    Tap(&a->GetObject());
    EXPECT_EQ(SoundCount(SoundId::CollGhim), 1);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(X(a), 0);

    b->ready = true;  // as if nothing lay across B
    Tap(&b->GetObject());
    Seconds(0.6);
    ASSERT_FALSE(b->GetObject().ActiveSelf());
    // Time for physics to notice that the hidden pin has gone and for the check area to free A.
    Frames(2);
    EXPECT_TRUE(a->ready) << "the crossing pin is gone";

    Tap(&a->GetObject());
    EXPECT_TRUE(chot->ActiveSelf());
    Seconds(0.6);
    EXPECT_TRUE(a->ClickDone);
    EXPECT_FALSE(chot->ActiveSelf());
}

TEST_F(CrossingPinsTest, PinCrossedByTwoStaysBlockedUntilBothAreGone) {
    // C covers x from -0.75 to -0.45 and B from 0.65 to 0.95, so both cross A without touching
    // each other.
    Latch* c = Pin("C", {-0.6f, 0}, KeyTag::Ghim, LatchType::OneMove, nullptr, 90);
    c->hideOnEnd = true;
    Frames(2);
    ASSERT_FALSE(a->ready);
    b->ready = c->ready = true;
    Tap(&b->GetObject());
    Seconds(0.6);
    Frames(2);
    // One pin leaving must not free A, so its state has to depend on every pin still across it,
    // not on the last change.
    EXPECT_FALSE(a->ready) << "C still lies across A";
    Tap(&c->GetObject());
    Seconds(0.6);
    Frames(2);
    EXPECT_TRUE(a->ready);
}

TEST_F(CrossingPinsTest, TapOnTheCheckAreaCountsAsATapOnThePin) {
    Frames(2);
    // B still lies across A, so without this the tap would be refused.
    a->ready = true;
    Tap(a->GetObject().Children().back());
    Seconds(0.6);
    EXPECT_TRUE(a->ClickDone);
}

}  // namespace
}  // namespace game::testing

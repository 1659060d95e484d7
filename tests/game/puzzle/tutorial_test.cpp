// Level tutorials: the hand, the locked pins and when they unlock.

#include "engine/physics/collider2d.h"
#include "game/puzzle/latch.h"
#include "game/puzzle/slider_latch_change_pos.h"
#include "game/puzzle/tutorial_levels.h"
#include "tests/game/puzzle/hero_fixture.h"

namespace game::testing {
namespace {

// Checks how level tutorials guide the player with a hand and hold back pins through their `ready`
// flag. Some tests load the "tut1" level and find its tutorial there; the others build pins or a
// slider by hand and give them to a tutorial component through handles. A drag then starts a move,
// and samples taken during and after it show when the hand and the flags change. The tutorial
// needs its handles filled before the first frame runs.
class Tutorials : public HeroTest {
  protected:
    // A plain pin of length 1.6 (0.5 s moves) at `y`.
    Latch* Pin(const std::string& name, float y) {
        engine::Object* o = world.CreateObject(name);
        o->SetTag("Latch");
        o->GetTransform().SetPosition(engine::Vec2{0, y});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({1.6f, 0.2f});
        auto* latch = o->AddComponent<Latch>();
        latch->time = 0.5f;
        latch->ease = "Linear";
        // Both end points are children of the pin, so they travel with it; at -0.8 and 0.8 they
        // span the 1.6 of its collider.
        latch->P0 = world.CreateObject("P0", o)->GetHandle();
        latch->P1 = world.CreateObject("P1", o)->GetHandle();
        latch->P0->GetTransform().SetLocalPosition({-0.8f, 0, 0});
        latch->P1->GetTransform().SetLocalPosition({0.8f, 0, 0});
        return latch;
    }
    engine::Object* Hand() {
        engine::Object* hand = world.CreateObject("Hand");
        return hand;
    }
    static float PinX(const Latch* l) { return l->GetTransform().LocalPosition().x; }
};

TEST_F(Tutorials, LevelOneLocksTheSecondPinUntilTheFirstIsOutThenMovesTheHand) {
    Level("tut1");
    auto* tut = world.FindObjectOfType<TutLevel1>();
    ASSERT_NE(tut, nullptr);
    Latch* pin1 = tut->latch1.Get();
    Latch* pin2 = tut->latch2.Get();
    engine::Object* hand = tut->hand.Get();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FALSE(pin2->ready);
    EXPECT_TRUE(pin1->ready);

    pin2->DragLatch();  // tapped too early: refused
    Seconds(1);
    EXPECT_FLOAT_EQ(PinX(pin2), 0);
    // The refusal is audible: a locked pin plays one sound and stays where it is.
    EXPECT_EQ(SoundCount(SoundId::CollGhim), 1);

    engine::Vec3 start = hand->GetTransform().LocalPosition();
    pin1->DragLatch();
    // Two samples of 0.3 s fall on either side of the end of the move: at 0.3 s nothing may have
    // changed, at 0.6 s the hand has gone to the second pin and unlocked it.
    Seconds(0.3);
    EXPECT_EQ(hand->GetTransform().LocalPosition().y, start.y) << "not before the move ends";
    EXPECT_FALSE(pin2->ready);
    Seconds(0.3);
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 1.7f, 1e-4);
    EXPECT_TRUE(pin2->ready);
    pin2->DragLatch();
    Seconds(0.6);
    EXPECT_NEAR(PinX(pin2), 3.2f, 1e-3);
    EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(Tutorials, OtherPinsUnlockOnlyWhenTheFirstPinsMoveHasCompleted) {
    struct Case {
        const char* member;
        int locked;  // latch2 .. latch(1 + locked)
    };
    // Each case names a tutorial type and how many pins after the first it holds back. With 0 none
    // is locked, and just the hiding of the hand is tested.
    for (Case c : {Case{"TutLevel6", 3}, Case{"TutLevel11", 2}, Case{"TutLevel23", 2},
                   Case{"TutLevel31", 2}, Case{"TutLevel61", 2}, Case{"TutLevel101", 0}}) {
        SCOPED_TRACE(c.member);
        ClearLevel();
        std::vector<Latch*> pins;
        for (int i = 0; i < 4; ++i) pins.push_back(Pin("Pin" + std::to_string(i + 1), i * 1.0f));
        engine::Object* hand = Hand();
        engine::Object* root = world.CreateObject("Tutorial");
        // The tutorial types differ in how many latch fields they have. The `requires` checks drop
        // the assignments to fields a type lacks at compile time, so one generic lambda serves
        // them all; hand and latch1 are unguarded because each type here has them.
        auto set = [&](auto* t) {
            t->hand = hand->GetHandle();
            t->latch1 = engine::HandleOf(pins[0]);
            if constexpr (requires { t->latch2; }) t->latch2 = engine::HandleOf(pins[1]);
            if constexpr (requires { t->latch3; }) t->latch3 = engine::HandleOf(pins[2]);
            if constexpr (requires { t->latch4; }) t->latch4 = engine::HandleOf(pins[3]);
        };
        // A string_view compares the text; comparing the raw `const char*` with a literal would
        // compare addresses.
        std::string_view m = c.member;
        if (m == "TutLevel6") set(root->AddComponent<TutLevel6>());
        if (m == "TutLevel11") set(root->AddComponent<TutLevel11>());
        if (m == "TutLevel23") set(root->AddComponent<TutLevel23>());
        if (m == "TutLevel31") set(root->AddComponent<TutLevel31>());
        if (m == "TutLevel61") set(root->AddComponent<TutLevel61>());
        if (m == "TutLevel101") set(root->AddComponent<TutLevel101>());
        Frames(1);
        // `i` counts from 0, so i = 1 is the second pin. With locked = 2, pins 2 and 3 are held
        // and pin 4 is ready, since 3 > 2.
        for (int i = 1; i < 4; ++i) EXPECT_EQ(pins[i]->ready, i > c.locked) << "pin " << i + 1;
        EXPECT_TRUE(hand->ActiveSelf());
        pins[0]->DragLatch();
        Seconds(0.3);  // moving, not done
        // The same expectations as before the drag: starting the move must not unlock anything.
        for (int i = 1; i < 4; ++i) EXPECT_EQ(pins[i]->ready, i > c.locked) << "pin " << i + 1;
        EXPECT_TRUE(hand->ActiveSelf());
        Seconds(0.3);
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(pins[i]->ready) << "pin " << i + 1;
        EXPECT_FALSE(hand->ActiveSelf());
    }
}

TEST_F(Tutorials, LevelOneNinetyOneHidesTheHandAsSoonAsTheSliderMoves) {
    engine::Object* slider = world.CreateObject("Slider");
    slider->AddComponent<engine::BoxCollider2D>();
    auto* change = slider->AddComponent<LatchChangePos>();
    // Each pair holds the address of a stop field and the x for it, so the loop can fill p, p1 and
    // p2 with markers at 0, 1 and 2.
    for (auto [field, x] : {std::pair{&change->p, 0.0f}, std::pair{&change->p1, 1.0f},
                            std::pair{&change->p2, 2.0f}}) {
        engine::Object* stop = world.CreateObject("Stop");
        stop->GetTransform().SetPosition(engine::Vec2{x, 0});
        *field = stop->GetHandle();
    }
    engine::Object* hand = Hand();
    auto* tut = world.CreateObject("Tutorial")->AddComponent<TutLevel191>();
    tut->hand = hand->GetHandle();
    tut->latch1 = engine::HandleOf(change);
    Frames(5);
    EXPECT_TRUE(hand->ActiveSelf());
    change->DragStep();
    Frames(1);
    EXPECT_FALSE(hand->ActiveSelf()) << "hidden at the start of the move, not its end";
    // `move` still being true proves that the hand went away while the slider was under way.
    EXPECT_TRUE(change->move);
}

TEST_F(Tutorials, APinThatNeverCompletesLeavesTheHandUp) {
    Level("tut1");
    auto* tut = world.FindObjectOfType<TutLevel1>();
    // An inactive pin cannot finish a move. Three seconds is far longer than the pin moves tested
    // above, so an unlock that went by time alone would show here.
    tut->latch1->GetObject().SetActive(false);
    Seconds(3);
    EXPECT_TRUE(tut->hand->ActiveSelf());
    EXPECT_FALSE(tut->latch2->ready);
}

}  // namespace
}  // namespace game::testing

// The spike trap: the pressure plate that fires it and the pins that hold it back.

#include "game/puzzle/spike_trap.h"

#include "game/core/key_tag.h"
#include "game/puzzle/latch.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// The spike rests at x = 0 and thrusts to x = 4 over 1 s (resumed: 0.5 s). Its holding area
// rides in front of it; the plate lies on the floor to the left.
class SpikeTrapTest : public PiecesTest {
  protected:
    void SetUp() override {
        engine::World::SpawnBatch batch(world);
        Floor(0);
        engine::Object* spikeObject = Box("Spike", {0, 3}, {0.6f, 0.3f});
        spikeObject->SetTag(std::string(KeyTag::Pile));
        spike = spikeObject->AddComponent<PileControl>();
        spike->time = 1;
        spike->timeContinue = 0.5f;
        spike->point = Marker("SpikeEnd", {4, 3})->GetHandle();
        engine::Object* hold = Box("Hold", {0.5f, 0}, {0.3f, 0.3f}, true, spikeObject);
        hold->AddComponent<PileTrapColl>()->pileControl = engine::HandleOf(spike);
        // Clear of the floor: a solid static collider touching it would press it too.
        engine::Object* plateParent = Marker("PlateBase", {-5, 0.12f});
        plate = Box("Plate", {0, 0}, {1, 0.1f}, true, plateParent);
        plate->AddComponent<ActivePileControl>()->pileControl = engine::HandleOf(spike);
    }
    float SpikeX() const { return Local(&spike->GetObject()).x; }
    PileControl* spike = nullptr;
    engine::Object* plate = nullptr;
};

TEST_F(SpikeTrapTest, LiquidParticleDoesNotPressThePlateButARockDoesOnce) {
    Ball("Drop", {-5, 1}, 0.08f, KeyTag::Metaball_liquid, PuzzleLayers::Water);
    Seconds(1);
    EXPECT_FLOAT_EQ(SpikeX(), 0);

    Ball("Rock", {-5, 1}, 0.3f, KeyTag::RockNoHurt);
    Seconds(0.5);
    EXPECT_GT(SpikeX(), 0);
    EXPECT_FALSE(plate->GetComponent<engine::Collider2D>()->Enabled());
    Seconds(1);
    EXPECT_NEAR(SpikeX(), 4, 1e-4);
    EXPECT_NEAR(Local(plate).y, -0.042f, 1e-4) << "the plate sank";
}

TEST_F(SpikeTrapTest, PinInTheHoldingAreaStopsTheThrustAndPullingItReleasesTheSpike) {
    engine::Object* pinObject = Box("Pin", {2, 3}, {0.3f, 2});
    pinObject->SetTag(std::string(KeyTag::Latch));
    Frames(1);
    spike->Action();
    Seconds(1.5);
    float held = SpikeX();
    EXPECT_GT(held, 1);
    EXPECT_LT(held, 2) << "the area in front of the spike met the pin";

    pinObject->SetActive(false);  // pulled away
    Frames(2);
    Seconds(0.55);
    EXPECT_NEAR(SpikeX(), 4, 1e-4) << "resumed over timeContinue";
}

TEST_F(SpikeTrapTest, PullingAPinThatHoldsAnUnfiredSpikeReleasesIt) {
    engine::Object* pinObject = Box("Pin", {0.5f, 3}, {0.3f, 2});
    pinObject->SetTag(std::string(KeyTag::Latch));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(SpikeX(), 0);
    world.Destroy(*pinObject);
    Seconds(0.6);
    EXPECT_NEAR(SpikeX(), 4, 1e-4);
}

TEST_F(SpikeTrapTest, SpikeHeldByTwoPinsWaitsForTheSecond) {
    engine::Object* first = Box("Pin1", {0.5f, 3}, {0.3f, 2});
    engine::Object* second = Box("Pin2", {0.55f, 3}, {0.3f, 2});
    first->SetTag(std::string(KeyTag::Latch));
    second->SetTag(std::string(KeyTag::Latch));
    Frames(2);
    first->SetActive(false);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(SpikeX(), 0);
    second->SetActive(false);
    Seconds(0.6);
    EXPECT_NEAR(SpikeX(), 4, 1e-4);
}

}  // namespace
}  // namespace game::testing

// The three-stop slider and the travelling column.

#include "game/puzzle/column_object.h"
#include "game/puzzle/slider_latch_change_pos.h"
#include "pieces_fixture.h"

namespace game::testing {
namespace {

using engine::Vec2;

// Moves a slider between three stops and a column between two ends, stepping game time and reading
// the local x and the state fields. Each fixture wires its piece to marker objects through
// handles, inside a spawn batch and before the first frame. The slider is driven by drag events or
// DragStep, the column by taps that start or stop it. The waits run a little longer than the
// travel they check, so an arrival is not missed by a frame.
class SliderTest : public PiecesTest {
  protected:
    void SetUp() override {
        engine::World::SpawnBatch batch(world);
        slider = Box("Slider", {0, 0}, {1, 0.3f})->AddComponent<LatchChangePos>();
        slider->p = Marker("S0", {0, 0})->GetHandle();
        slider->p1 = Marker("S1", {1, 0})->GetHandle();
        slider->p2 = Marker("S2", {2, 0})->GetHandle();
        slider->time = 0.2f;
    }
    float X() const { return Local(&slider->GetObject()).x; }
    LatchChangePos* slider = nullptr;
};

TEST_F(SliderTest, HoldingTheDragWalksTheStopsBackAndForthOneStepPerMove) {
    Frames(1);
    engine::PointerEvent e;
    slider->OnBeginDrag(e);
    std::vector<int> visited;
    int last = 0;
    // The frame limit ends the test with a short list, not a hang, if the slider stops moving.
    for (int frame = 0; frame < 200 && visited.size() < 5; ++frame) {
        Frames(1);
        if (slider->pos != last) visited.push_back(last = slider->pos);
    }
    // The direction turns at stops 2 and 0. The fifth entry is logged when the move to stop 1 has
    // just begun, which is why the slider rests at x = 1 after the release.
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 1, 0, 1}));
    slider->OnEndDrag(e);
    Seconds(0.3);
    EXPECT_FALSE(slider->move);
    EXPECT_NEAR(X(), 1, 1e-4) << "the move under way when the finger lifted completes";
    Seconds(1);
    EXPECT_NEAR(X(), 1, 1e-4) << "and nothing follows";
}

TEST_F(SliderTest, DragEventsDuringAMoveDoNotSkipStops) {
    Frames(1);
    engine::PointerEvent e;
    slider->OnDrag(e);
    for (int i = 0; i < 5; ++i) slider->OnDrag(e);
    EXPECT_EQ(slider->pos, 1);
    slider->OnEndDrag(e);
    Seconds(0.3);
    EXPECT_NEAR(X(), 1, 1e-4);
}

TEST_F(SliderTest, StopIndexOutsideTheThreeLocksTheSlider) {
    // Valid stops are 0 to 2. With 3 the first step sets `move` but starts no travel that could
    // clear it, so the second step has no effect either.
    slider->pos = 3;
    Frames(1);
    slider->DragStep();
    Seconds(1);
    slider->DragStep();
    EXPECT_TRUE(slider->move);
    EXPECT_FLOAT_EQ(X(), 0);
}

class ColumnTest : public PiecesTest {
  protected:
    void SetUp() override {
        engine::World::SpawnBatch batch(world);
        column = Box("Column", {0, 0}, {0.5f, 2})->AddComponent<ColumnObject>();
        column->point1 = Marker("End1", {0, 0})->GetHandle();
        column->point2 = Marker("End2", {4, 0})->GetHandle();
        column->moveTime = 2;
        column->btnOn = Marker("On", {0, 3})->GetHandle();
        column->btnOff = Marker("Off", {0, 3})->GetHandle();
    }
    float X() const { return Local(&column->GetObject()).x; }
    ColumnObject* column = nullptr;
};

TEST_F(ColumnTest, TapHalfWayStopsItAndTheNextTapFinishesInHalfTheTime) {
    Frames(1);
    Tap(&column->GetObject());
    EXPECT_TRUE(column->running);
    EXPECT_TRUE(column->btnOn->ActiveSelf());
    EXPECT_FALSE(column->btnOff->ActiveSelf());
    Seconds(1);
    // The 4 units take 2 s, so one second covers about 2 units.
    EXPECT_NEAR(X(), 2, 0.05);
    Tap(&column->GetObject());
    EXPECT_FALSE(column->running);
    EXPECT_FALSE(column->btnOn->ActiveSelf());
    EXPECT_TRUE(column->btnOff->ActiveSelf());
    float stopped = X();
    Seconds(1);
    EXPECT_FLOAT_EQ(X(), stopped);

    Tap(&column->GetObject());
    // The time scales with the distance left: 2 of 4 units at moveTime 2 gives 1 s. A stop 0.05
    // off the middle shifts that by 0.025, inside the tolerance.
    EXPECT_NEAR(column->unitTime, 1, 0.03);
    Seconds(1.06);
    EXPECT_NEAR(X(), 4, 1e-4);
    EXPECT_FALSE(column->running);
    EXPECT_TRUE(column->isMoveLeft) << "arrival at point2 sends the next travel to point1";

    Tap(&column->GetObject());
    EXPECT_NEAR(column->unitTime, 2, 1e-4);
    Seconds(2.05);
    EXPECT_NEAR(X(), 0, 1e-4);
    EXPECT_FALSE(column->isMoveLeft);
}

TEST_F(ColumnTest, EndsInOnePlaceMakeAnInstantTravelNotANaN) {
    // Start and end coincide, so a share of the distance would be 0 / 0. The travel must get time
    // 0 and finish at once.
    column->point2 = column->point1;
    Frames(1);
    Tap(&column->GetObject());
    Frames(2);
    EXPECT_EQ(column->unitTime, 0);
    EXPECT_FALSE(column->running);
    EXPECT_FLOAT_EQ(X(), 0);
}

}  // namespace
}  // namespace game::testing

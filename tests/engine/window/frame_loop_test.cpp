// The windowed loop on the offscreen driver: frames step the world and present, pausing stops
// the world and tells its behaviours, closing ends the loop.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/window/frame_loop.h"
#include "window_fixture.h"

namespace engine {
namespace {

// Drives the frame loop over a real window object on the offscreen driver and watches the result
// from inside the world, through a behaviour that counts its updates and records pause changes.
// Window events reach the world by way of the loop, so the tests create the loop before they send
// any. Frames are run singly with RunFrame, or until the end with Run.
struct Counter : Behaviour {
    int updates = 0;
    std::vector<bool> pauses;
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class FrameLoopTest : public ::testing::Test {
  protected:
    // The window may fail to be created, which a constructor cannot report with ASSERT, so each
    // test checks window_ before using it. The world owns the counter; counter_ only points to it.
    FrameLoopTest() {
        window_ = test::OffscreenWindow();
        Object* o = world_.CreateObject("Counter");
        counter_ = o->AddComponent<Counter>();
        world_.CreateObject("Camera")->AddComponent<Camera>();
        world_.CreateObject("Box")->AddComponent<SpriteRenderer>();
    }
    World world_;
    std::unique_ptr<Window> window_;
    Counter* counter_ = nullptr;
};

TEST_F(FrameLoopTest, RunsTheAskedFramesEachSteppedDrawnAndPresented) {
    ASSERT_TRUE(window_);
    // A target rate of 0 means no waiting between frames, which keeps the tests quick.
    FrameLoop loop(world_, *window_, FrameLoopDef{.targetFrameRate = 0, .maxFrames = 3});
    // A negative value means that nothing has been presented yet.
    EXPECT_LT(loop.FirstPresentSeconds(), 0);
    EXPECT_EQ(loop.Run(), 3);
    EXPECT_EQ(counter_->updates, 3);
    EXPECT_GE(loop.FirstPresentSeconds(), 0);
    EXPECT_EQ(window_->GetRenderer().Stats().shapes, 1) << "the sprite was drawn";
    EXPECT_FALSE(loop.RunFrame()) << "done after maxFrames";
}

TEST_F(FrameLoopTest, PausedAppDoesNotStepAndItsBehavioursHearOfIt) {
    ASSERT_TRUE(window_);
    FrameLoop loop(world_, *window_, FrameLoopDef{.targetFrameRate = 0});
    ASSERT_TRUE(loop.RunFrame());
    EXPECT_EQ(counter_->updates, 1);

    window_->HandleEvent(test::WindowEvent(*window_, SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(world_.ApplicationPaused());
    // RunFrame still returns true while paused: the loop goes on, but it neither steps the world
    // nor presents.
    ASSERT_TRUE(loop.RunFrame());
    EXPECT_EQ(counter_->updates, 1) << "no frame while minimised";
    EXPECT_EQ(loop.FramesPresented(), 1);

    window_->HandleEvent(test::WindowEvent(*window_, SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(world_.ApplicationPaused());
    ASSERT_TRUE(loop.RunFrame());
    EXPECT_EQ(counter_->updates, 2);
    EXPECT_EQ(counter_->pauses, (std::vector<bool>{true, false}));
}

TEST_F(FrameLoopTest, ACountedRunEndsEvenWhenTheWindowStaysWithoutFocus) {
    // With no window manager, focus once lost never comes back: a run of --frames N must end.
    ASSERT_TRUE(window_);
    FrameLoop loop(world_, *window_, FrameLoopDef{.targetFrameRate = 0, .maxFrames = 4});
    ASSERT_TRUE(loop.RunFrame());
    window_->HandleEvent(test::WindowEvent(*window_, SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(world_.ApplicationPaused());
    // Only passes that return true are counted: three paused ones follow the presented frame, then
    // the limit of four is reached. The cap of 100 keeps a failure from hanging the test.
    int passes = 0;
    while (passes < 100 && loop.RunFrame()) ++passes;
    EXPECT_EQ(passes, 3) << "three frame times paused make up the four asked";
    EXPECT_EQ(loop.FramesPresented(), 1);
    EXPECT_EQ(loop.FramesPaused(), 3);
    EXPECT_EQ(counter_->updates, 1) << "the world still does not step while paused";
}

TEST_F(FrameLoopTest, TheLoopFollowsTheClocksTargetFrameRate) {
    ASSERT_TRUE(window_);
    world_.Clock().SetTargetFrameRate(30);
    FrameLoop loop(world_, *window_);
    EXPECT_EQ(loop.TargetFrameRate(), 30) << "the clock's rate when the def sets none";
    ASSERT_TRUE(loop.RunFrame());
    // With no rate in its definition, the loop takes up the clock's new rate during the next
    // frame, not just at construction.
    world_.Clock().SetTargetFrameRate(0);  // a game asking for no limit
    ASSERT_TRUE(loop.RunFrame());
    EXPECT_EQ(loop.TargetFrameRate(), 0);
}

TEST_F(FrameLoopTest, AQuitEventEndsTheLoop) {
    ASSERT_TRUE(window_);
    FrameLoop loop(world_, *window_, FrameLoopDef{.targetFrameRate = 0, .maxFrames = 1000});
    ASSERT_TRUE(loop.RunFrame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 on success. The event then waits in SDL's queue until the loop polls
    // it.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // Run returns the total for the loop, so the 1 is the frame already made by RunFrame above.
    EXPECT_EQ(loop.Run(), 1) << "the quit arrives before the second frame";
    EXPECT_TRUE(window_->CloseRequested());
}

TEST_F(FrameLoopTest, TheTargetRateSpacesTheFrames) {
    ASSERT_TRUE(window_);
    FrameLoop loop(world_, *window_, FrameLoopDef{.targetFrameRate = 50, .maxFrames = 6});
    const auto start = std::chrono::steady_clock::now();
    loop.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five waits of 20 ms between six frames; a loaded machine only adds to it.
    EXPECT_GE(seconds, 0.095);
    // A rate given in the loop's definition is also written to the world's clock.
    EXPECT_EQ(world_.Clock().TargetFrameRate(), 50);
    // The world is handed the real time between frames (the first frame counts one period).
    EXPECT_GE(world_.Clock().RealtimeSinceStartup(), 0.02 + 5 * 0.02 - 0.005);
}

}  // namespace
}  // namespace engine

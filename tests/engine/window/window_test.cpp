// The window as the player meets it: mouse as a finger in canvas units through the letterbox,
// keyboard entry, pause and resume from minimising and focus, fullscreen on F11.

#include <gtest/gtest.h>

#include "window_fixture.h"

namespace engine {
namespace {

using test::MouseButton;
using test::MouseMotion;
using test::WindowEvent;

// OffscreenWindow is called without a def, so the 540 x 960 checked here comes from WindowDef's
// own defaults, while the software renderer is the helper's doing, as it forces that on every def.
TEST(Window, OpensPortraitWithARendererThatFillsIt) {
    auto window = test::OffscreenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetRenderer().OutputWidth(), 540);
    EXPECT_EQ(window->GetRenderer().OutputHeight(), 960);
    EXPECT_TRUE(window->GetRenderer().IsSoftware());
    EXPECT_FALSE(window->Paused());
    EXPECT_FALSE(window->CloseRequested());
}

// Follows one press from down to up. Each window point is two canvas units here, so the press at
// (135, 240) arrives as (270, 480) and the release at x 150 arrives as 300.
TEST(Window, MouseIsAFingerInCanvasUnits) {
    auto window = test::OffscreenWindow();
    ASSERT_TRUE(window);
    test::RecordingSink sink;
    window->SetInputSink(&sink);

    window->HandleEvent(MouseMotion(10, 10));  // hovering is not a touch
    // Only the left button acts as the finger: this press lands inside the canvas and still must
    // not reach the sink.
    window->HandleEvent(MouseButton(true, 270, 480, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(sink.pointers.empty());

    window->HandleEvent(MouseButton(true, 135, 240));
    window->HandleEvent(MouseMotion(140, 250));
    window->HandleEvent(MouseButton(false, 150, 260));
    // An ASSERT, because the lines below index the vector and would read past its end if an event
    // were lost.
    ASSERT_EQ(sink.pointers.size(), 3u);
    EXPECT_EQ(sink.pointers[0].phase, PointerPhase::Down);
    EXPECT_EQ(sink.pointers[1].phase, PointerPhase::Move);
    EXPECT_EQ(sink.pointers[2].phase, PointerPhase::Up);
    // 540 x 960 points show the 1080 x 1920 canvas at half scale.
    EXPECT_NEAR(sink.pointers[0].canvas.x, 270, 1e-3f);
    EXPECT_NEAR(sink.pointers[0].canvas.y, 480, 1e-3f);
    EXPECT_NEAR(sink.pointers[2].canvas.x, 300, 1e-3f);
    EXPECT_TRUE(sink.pointers[0].onCanvas);

    window->HandleEvent(MouseMotion(200, 200));  // released: no longer a drag
    EXPECT_EQ(sink.pointers.size(), 3u);
}

TEST(Window, AWiderWindowLetterboxesTheCanvasAndPressesOnTheBarsSaySo) {
    auto window = test::OffscreenWindow();
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window->Native(), 1080, 960);
    ASSERT_EQ(window->GetRenderer().OutputWidth(), 1080);
    // The height limits the scale: 960 / 1920 = 0.5, against 1080 / 1080 = 1 for the width. The
    // canvas is then 540 points wide, leaving (1080 - 540) / 2 = 270 on each side.
    const CanvasLayout layout = window->Layout();
    EXPECT_NEAR(layout.CanvasViewport().x, 270, 1e-3f);
    EXPECT_NEAR(layout.CanvasViewport().width, 540, 1e-3f);

    test::RecordingSink sink;
    window->SetInputSink(&sink);
    EXPECT_EQ(sink.screen, (std::pair<int, int>{1080, 960})) << "told at once";
    SDL_SetWindowSize(window->Native(), 600, 960);
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(sink.screen, (std::pair<int, int>{600, 960})) << "told after a resize";
    // No size event follows this resize, so the presses below must be mapped with the window's
    // current size and not the last one reported. With the 600-point layout the bar would be 30
    // wide and x 540 would map to (540 - 30) * 2 = 1020 instead of 540.
    SDL_SetWindowSize(window->Native(), 1080, 960);
    window->HandleEvent(MouseButton(true, 540, 480));
    window->HandleEvent(MouseButton(false, 540, 480));
    // A press on a bar is still delivered, with its position carried on beyond the canvas: (100 -
    // 270) * 2 = -340.
    window->HandleEvent(MouseButton(true, 100, 480));
    ASSERT_EQ(sink.pointers.size(), 3u);
    EXPECT_NEAR(sink.pointers[0].canvas.x, 540, 1e-3f) << "the canvas's centre";
    EXPECT_NEAR(sink.pointers[0].canvas.y, 960, 1e-3f);
    EXPECT_TRUE(sink.pointers[0].onCanvas);
    EXPECT_FALSE(sink.pointers[2].onCanvas) << "left bar";
    EXPECT_LT(sink.pointers[2].canvas.x, 0);
}

// Lost focus and minimising are separate reasons to pause. The handler hears only changes of the
// combined state, so the four window events below give just two reports.
TEST(Window, MinimisingAndFocusPauseOnceAndResumeWhenBothAreBack) {
    auto window = test::OffscreenWindow();
    ASSERT_TRUE(window);
    std::vector<bool> reports;
    window->SetPauseHandler([&](bool paused) { reports.push_back(paused); });
    test::RecordingSink sink;
    window->SetInputSink(&sink);

    window->HandleEvent(MouseButton(true, 100, 100));
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(window->Paused());
    ASSERT_EQ(sink.pointers.size(), 2u);
    EXPECT_EQ(sink.pointers[1].phase, PointerPhase::Cancel) << "the press ends with the focus";
    // The cancel has already ended this press, so the button's real release must find nothing left
    // to end.
    window->HandleEvent(MouseButton(false, 100, 100));
    EXPECT_EQ(sink.pointers.size(), 2u) << "no release after the cancel";

    // The window is already paused here, so this adds a second reason without a second report.
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED));
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(window->Paused()) << "still minimised";
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(window->Paused());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // The application's own background and foreground events drive the same pause state and
    // handler, adding one more pair of reports.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    window->HandleEvent(background);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    window->HandleEvent(background);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false}));
}

TEST(Window, KeysTextFullscreenAndClose) {
    auto window = test::OffscreenWindow();
    ASSERT_TRUE(window);
    test::RecordingSink sink;
    window->SetInputSink(&sink);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last two bytes are one UTF-8 character, which must reach the sink unchanged. The copy is
    // bounded by SDL's fixed-size text array.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Gut\xC3\xA9");
    window->HandleEvent(text);
    window->HandleEvent(test::Key(SDLK_BACKSPACE));
    window->HandleEvent(test::Key(SDLK_RETURN));
    EXPECT_EQ(sink.text, "Gut\xC3\xA9");
    EXPECT_EQ(sink.keys, (std::vector<KeyInput>{KeyInput::Backspace, KeyInput::Enter}));

    window->HandleEvent(test::Key(SDLK_F11));
    EXPECT_TRUE(window->Fullscreen());
    // Asks SDL as well, so the window's own answer is checked against the state of the native
    // window.
    EXPECT_TRUE(SDL_GetWindowFlags(window->Native()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    window->HandleEvent(test::Key(SDLK_F11));
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_TRUE(sink.keys.size() == 2) << "F11 is the window's own key";

    // Closing is only a request: the event sets a flag to be read afterwards, and the window
    // object is still there to answer.
    window->HandleEvent(WindowEvent(*window, SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(window->CloseRequested());
}

}  // namespace
}  // namespace engine

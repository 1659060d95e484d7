// Taps, holds and drags through the whole input path: queue, hit test, receivers, callbacks.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/services/ad_service.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "input_fixture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// --------------------------------------------------------------- buttons

class ButtonTaps : public InputTest {
  protected:
    Object* canvas = MakeCanvas("Canvas");
    // Centred on the 1080 x 1920 canvas. With the default side of 200 it covers 440 to 640 across
    // and 860 to 1060 down, which the points used in the tests below rely on.
    Button* button = MakeButton("BtnPlay", canvas, {540, 960});
    Calls handlers;

    // Three listeners, so that both the order and a missing call show up in the list.
    void SetUp() override {
        button->onClick.AddListener([this] { handlers.push_back("sound"); });
        button->onClick.AddListener([this] { handlers.push_back("play"); });
        button->onClick.AddListener([this] { handlers.push_back("analytics"); });
    }
};

TEST_F(ButtonTaps, ATapAndAClickFromCodeRunTheSameHandlersInOrder) {
    // Tap runs the frames it needs, so the callbacks have arrived when it returns. Press and
    // Release only queue, and need StepFrames after them.
    ASSERT_TRUE(pointer.Tap(PointerAt::Object("BtnPlay")));
    EXPECT_EQ(handlers, (Calls{"sound", "play", "analytics"}));
    EXPECT_EQ(log.calls, (Calls{"down BtnPlay", "up BtnPlay", "click BtnPlay"}));

    handlers.clear();
    // A click from code goes straight to the listeners, without a pointer event, and returns
    // whether the button accepted it.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(handlers, (Calls{"sound", "play", "analytics"}));
}

TEST_F(ButtonTaps, NeitherRunsHandlersWhenNotInteractable) {
    button->SetInteractable(false);
    pointer.Tap(PointerAt::Canvas({540, 960}));
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(handlers.empty());
    // The button still takes the tap (the press feel of a custom behaviour decides itself).
    EXPECT_EQ(log.calls, (Calls{"down BtnPlay", "up BtnPlay", "click BtnPlay"}));
}

TEST_F(ButtonTaps, ATapOnTheCaptionClicksTheButton) {
    Object* caption = world.CreateObject("Caption", &button->GetObject());
    caption->AddComponent<RectTransform>()->SetSizeDelta({120, 60});
    caption->AddComponent<Text>()->SetText("Play");
    // A behaviour on the caption (an entrance animation) does not take the button's taps.
    PointerLog captionLog;
    // This recorder answers true to TakesPointerEvents(), and still the button above it in the
    // hierarchy gets the tap.
    caption->AddComponent<PointerRecorder>(captionLog);
    auto hit = pointer.Tap(PointerAt::Object("Canvas/BtnPlay/Caption"));
    ASSERT_TRUE(hit);
    // The hit keeps two objects apart: the element actually under the pointer, and the one whose
    // behaviours get the callbacks.
    EXPECT_EQ(hit->object->Name(), "Caption");
    EXPECT_EQ(hit->target->Name(), "BtnPlay");
    EXPECT_EQ(handlers.size(), 3u);
    EXPECT_TRUE(captionLog.calls.empty());
}

TEST_F(ButtonTaps, ReleasingElsewhereReleasesButDoesNotClick) {
    pointer.Press(PointerAt::Canvas({540, 960}));
    pointer.StepFrames(1);
    EXPECT_TRUE(input.IsPressed());
    // The point (100, 100) is well outside the button. The up still goes to the button because it
    // was the one pressed, but a click needs the release to land on it as well.
    pointer.Release(PointerAt::Canvas({100, 100}));
    pointer.StepFrames(1);
    EXPECT_EQ(log.calls, (Calls{"down BtnPlay", "up BtnPlay"}));
    EXPECT_TRUE(handlers.empty());
    EXPECT_FALSE(input.IsPressed());
}

TEST_F(ButtonTaps, AFailingPointerHandlerIsLoggedAndTheOthersRun) {
    // Sits on the same object as the button and throws on the click. The button's own listeners
    // have to run all the same, and the log names the callback and the object.
    struct Broken : Behaviour {
        void OnPointerClick(const PointerEvent&) override { throw std::runtime_error("boom"); }
    };
    button->GetObject().AddComponent<Broken>();
    log::ScopedLogCapture capture;
    pointer.Tap(PointerAt::Object("BtnPlay"));
    EXPECT_EQ(handlers.size(), 3u);
    EXPECT_TRUE(capture.Contains("OnPointerClick of"));
    EXPECT_TRUE(capture.Contains("on 'BtnPlay' failed: boom"));
}

TEST_F(ButtonTaps, TheSameCanvasPointIsHitOnScreensOfAnySize) {
    for (auto [w, h] : {std::pair{540, 960}, {1080, 2400}, {1440, 1920}, {333, 777}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        // Changes how canvas points map to pixels. The tap at (445, 865) lies only 5 units inside
        // the button's corner at (440, 860), so a small error in scale or offset would miss it.
        input.SetScreenSize(w, h);
        handlers.clear();
        // A corner of the button, just inside.
        pointer.Tap(PointerAt::Canvas({445, 865}));
        EXPECT_EQ(handlers.size(), 3u);
    }
    // On the letterbox bar of a tall screen nothing is hit.
    input.SetScreenSize(1080, 2400);
    // On 1080 x 2400 the canvas is drawn at scale 1 and 1920 high, which leaves 480 pixels, or 240
    // above and 240 below. Pixel y = 100 is in the upper bar.
    EXPECT_EQ(input.HitTest({540, 100}).layer, PointerLayer::None);
}

// --------------------------------------------------------------- UI above the world

class UiOverWorld : public InputTest {
  protected:
    Object* canvas = MakeCanvas("Canvas");
    // Covers -1 to 1 on both world axes, so it lies under all the points tapped in these tests.
    Object* pin = Box("Pin", {0, 0}, {2, 2});
};

TEST_F(UiOverWorld, UiTakesTheTapBeforeTheWorld) {
    // The button covers world (0, 0): canvas (540, 960) is the screen centre.
    MakeButton("BtnPause", canvas, {540, 960});
    auto hit = pointer.Tap(PointerAt::World({0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->layer, PointerLayer::Ui);
    EXPECT_EQ(log.Joined(), "down BtnPause, up BtnPause, click BtnPause");

    // Hidden, the button lets the tap through to the pin.
    log = {};
    world.FindObject("BtnPause")->SetActive(false);
    // The world point (0.5, 0.5) is canvas (636, 864), still within the button's area. It is
    // therefore the inactive button, and not a different spot, that lets the tap reach the pin.
    hit = pointer.Tap(PointerAt::World({0.5f, 0.5f}));
    EXPECT_EQ(hit->layer, PointerLayer::World);
    EXPECT_EQ(log.Joined(), "down Pin, up Pin, click Pin");
    EXPECT_NEAR(log.events[0].worldPosition.x, 0.5f, 1e-3f);
    EXPECT_NEAR(log.events[0].worldPosition.y, 0.5f, 1e-3f);
}

TEST_F(UiOverWorld, AMaskWithoutBehavioursBlocksTheWorld) {
    // With a side of 2000 it covers the whole canvas. It has an image but no receiver, so the hit
    // is on the UI layer, no callback is sent, and the pin behind gets nothing.
    Object* mask = Square("PanelMask", canvas, {540, 960}, 2000);
    EXPECT_EQ(pointer.Tap(PointerAt::World({0, 0}))->layer, PointerLayer::Ui);
    EXPECT_TRUE(log.calls.empty());
    // Not a raycast target: taps pass.
    mask->GetComponent<Image>()->SetRaycastTarget(false);
    pointer.Tap(PointerAt::World({0, 0}));
    EXPECT_EQ(log.Joined(), "down Pin, up Pin, click Pin");
}

TEST_F(UiOverWorld, ACanvasWithoutAnEnabledReceiverLetsTapsThrough) {
    MakeButton("BtnPause", canvas, {540, 960});
    // The button itself stays active and interactable. Without an enabled receiver on its canvas
    // its elements are left out of the hit test.
    canvas->GetComponent<ClickReceiver>()->SetEnabled(false);
    pointer.Tap(PointerAt::World({0, 0}));
    EXPECT_EQ(log.Joined(), "down Pin, up Pin, click Pin");
}

// --------------------------------------------------------------- world stacking

TEST_F(InputTest, ATapReachesTheTopmostCollider) {
    struct Piece {
        const char* name;
        float z;
        int order;     // sort key order (from its renderer)
        bool records;  // carries a behaviour
    };
    struct Case {
        const char* what;
        Piece first, second;  // made in this order, both covering the tap
        const char* expected;
    };
    // The rules in order of weight: the sort key, then the smaller z, then a piece with a receiver
    // over one without, then the piece made last. Each row makes the earlier rules tie or puts two
    // of them against each other.
    const Case cases[] = {
        {"nearer z wins", {"Pin", 0, 0, true}, {"Wall", -1, 0, true}, "Wall"},
        {"nearer z wins, made first", {"Pin", -1, 0, true}, {"Wall", 0, 0, true}, "Pin"},
        {"sort key beats z", {"Pin", 0, 1, true}, {"Wall", -1, 0, true}, "Pin"},
        {"same z and key: the one made last", {"Pin", 0, 0, true}, {"Wall", 0, 0, true}, "Wall"},
        {"same z and key: a receiver over scenery",
         {"Pin", 0, 0, true},
         {"Wall", 0, 0, false},
         "Pin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate world for each row, since pieces left from an earlier row would lie under the
        // same tap.
        World w;
        PhysicsWorld p{w};
        PointerInput in{w};
        in.SetViews(input.Views());
        // The map is moved into the function, so it stays valid after this statement. Looking up a
        // name with at() throws if it is missing, so every object that can be hit has to be in the
        // map.
        in.SetWorldSortKey(
            [orders = std::map<std::string, int>{
                 {c.first.name, c.first.order}, {c.second.name, c.second.order}}](const Object& o) {
                return WorldSortKey{0, orders.at(o.Name())};
            });
        PointerDriver driver{w, in};
        PointerLog l;
        for (const Piece& piece : {c.first, c.second}) {
            Object* o = w.CreateObject(piece.name);
            o->GetTransform().SetPosition(Vec3{0, 0, piece.z});
            o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
            if (piece.records) o->AddComponent<PointerRecorder>(l);
        }
        // Lies inside both boxes, which reach from -1 to 1.
        auto hit = driver.Tap(PointerAt::World({0.2f, 0.2f}));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->Name(), c.expected);
        // Both pieces write to the same log, so the exact match also shows that the Wall got no
        // callback.
        if (std::string(c.expected) == "Pin") {
            EXPECT_EQ(l.Joined(), "down Pin, up Pin, click Pin");
        }
    }
}

TEST_F(InputTest, LaterViewsAreOnTopAndEachUsesItsOwnCamera) {
    // A second camera over the top quarter of the canvas looks at world x = 100.
    PointerView main = input.Views()[0];
    PointerView inset;
    inset.camera = Camera2D(Camera2DDef{.position = {100, 0}, .orthographicSize = 1});
    // The upper 480 of the canvas's 1920 units. Only points in this rectangle go through the
    // inset's camera.
    inset.canvasRect = {0, 0, 1080, 480};
    input.SetViews({main, inset});
    Box("Far", {100, 0}, {0.5f, 0.5f});
    Box("Near", {0, 0}, {1, 1});
    // Canvas (540, 240) is the centre of the inset: world (100, 0) through the inset camera.
    auto hit = pointer.Tap(PointerAt::Canvas({540, 240}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Far");
    // Views are numbered in the order they were set, so the inset is 1. It is asked before the
    // main view, which covers the same canvas point.
    EXPECT_EQ(hit->view, 1);
    EXPECT_NEAR(log.events[0].worldPosition.x, 100, 1e-3f);
    // World (0, 0) of the main camera is canvas (540, 960), below the inset, so only the main view
    // applies.
    EXPECT_EQ(pointer.Tap(PointerAt::Object("Near"))->object->Name(), "Near");
}

// --------------------------------------------------------------- holds and drags

TEST_F(InputTest, AHoldPressesUntilReleased) {
    Box("ControlLatch", {0, 0});
    pointer.Press(PointerAt::Object("ControlLatch"));
    // Thirty frames without movement bring no further callbacks. A hold is one down, and its
    // length does not keep the release from being a click.
    pointer.StepFrames(30);
    EXPECT_EQ(log.Joined(), "down ControlLatch");
    EXPECT_TRUE(input.IsPressed());
    pointer.Release(PointerAt::Object("ControlLatch"));
    pointer.StepFrames(1);
    EXPECT_EQ(log.Joined(), "down ControlLatch, up ControlLatch, click ControlLatch");
}

TEST_F(InputTest, ADragBeginsPastTheThresholdAndIsNoClick) {
    Box("Slider", {0, 0}, {1, 1});
    // 1 world unit is 96 pixels, 192 canvas units: well past the 20-unit threshold.
    auto hit = pointer.Drag(PointerAt::World({0, 0}), PointerAt::World({2, 0}), 0.1);
    ASSERT_TRUE(hit);
    // The begin comes once, when the threshold is passed. At the end the up comes before the end
    // of the drag, and no click follows although it began as a press on the object.
    const Calls expected{"down Slider", "begin Slider", "drag Slider", "drag Slider", "drag Slider",
                         "drag Slider", "drag Slider",  "drag Slider", "up Slider",   "end Slider"};
    EXPECT_EQ(log.calls, expected);
    // The drag deltas add up to the whole move; world positions follow the pointer even off
    // the collider.
    Vec2 total;
    // The calls and events are pushed together, so one index fits both lists.
    for (size_t i = 0; i < log.calls.size(); ++i)
        if (log.calls[i] == "drag Slider") total += log.events[i].delta;
    // The deltas are in screen pixels: 2 world units at 96 pixels each make 192. The threshold, by
    // contrast, is measured in canvas units.
    EXPECT_NEAR(total.x, 192, 1e-3f);
    EXPECT_NEAR(total.y, 0, 1e-3f);
    EXPECT_NEAR(log.events.back().worldPosition.x, 2, 1e-3f);
    // Every event carries the pixel where the press began, here the screen centre, even after the
    // pointer has moved away.
    EXPECT_EQ(log.events.back().pressPosition, (Vec2{270, 480}));
}

TEST_F(InputTest, ASmallWobbleIsStillATap) {
    Box("Pin", {0, 0}, {1, 1});
    // 5 pixels = 10 canvas units, under the threshold.
    pointer.Drag(PointerAt::Screen({270, 480}), PointerAt::Screen({275, 480}), 0.05);
    // Down, up and click with no drag callbacks: movement below the threshold is not reported at
    // all.
    EXPECT_EQ(log.Joined(), "down Pin, up Pin, click Pin");
}

TEST_F(InputTest, DeactivatedReceiversGetNothingFurther) {
    Object* pin = Box("Pin", {0, 0});
    pointer.Press(PointerAt::Object("Pin"));
    pointer.StepFrames(1);
    pin->SetActive(false);
    // Released at a world point because looking up the object by name finds only active ones.
    // Neither the up nor a click may reach the pin now.
    pointer.Release(PointerAt::World({0, 0}));
    pointer.StepFrames(1);
    EXPECT_EQ(log.Joined(), "down Pin");
}

TEST_F(InputTest, PausingTheAppReleasesWithoutAClick) {
    Box("Pin", {0, 0});
    pointer.Press(PointerAt::Object("Pin"));
    pointer.StepFrames(1);
    // Pausing ends the gesture with an up but no click. The release after resuming belongs to no
    // press any more, so it adds nothing.
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    pointer.Release(PointerAt::Object("Pin"));
    pointer.StepFrames(1);
    EXPECT_EQ(log.Joined(), "down Pin, up Pin");
}

TEST_F(InputTest, TwoPointersKeepTheirOwnGestures) {
    Box("Left", {-1.5f, 0});
    Box("Right", {1.5f, 0});
    pointer.Press(PointerAt::Object("Left"), 0);
    pointer.Press(PointerAt::Object("Right"), 1);
    pointer.StepFrames(1);
    pointer.Release(PointerAt::Object("Right"), 1);
    // Pointer 0 went down on Left and is let go over Right. The up goes to Left and there is no
    // click, while pointer 1 has already made its own click on Right.
    pointer.Release(PointerAt::Object("Right"), 0);
    pointer.StepFrames(1);
    EXPECT_EQ(log.Joined(), "down Left, down Right, up Right, click Right, up Left");
}

TEST_F(InputTest, UnknownObjectsAreReportedAndNothingIsSent) {
    log::ScopedLogCapture capture;
    // The name cannot be turned into a point, so the result is empty and no press is queued.
    EXPECT_FALSE(pointer.Tap(PointerAt::Object("Nobody")));
    EXPECT_TRUE(capture.Contains("no active object 'Nobody'"));
    EXPECT_FALSE(input.IsPressed());
}

// --------------------------------------------------------------- toggles and text inputs

TEST_F(InputTest, ATapFlipsAToggle) {
    Object* canvas = MakeCanvas("Canvas");
    auto* toggle = Square("Music", canvas, {540, 960})->AddComponent<Toggle>();
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    pointer.Tap(PointerAt::Object("Music"));
    pointer.Tap(PointerAt::Object("Music"));
    toggle->SetInteractable(false);
    pointer.Tap(PointerAt::Object("Music"));
    // The toggle starts off, so the first tap reports true and the second false. The third finds
    // it not interactable and reports nothing.
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, ATapFocusesATextInputThatTakesTheKeyboard) {
    Object* canvas = MakeCanvas("Canvas");
    Object* field = Square("InputField", canvas, {540, 400});
    Object* text = world.CreateObject("Text", field);
    auto* input_ = field->AddComponent<TextInput>();
    // The field shows its text through a separate Text component on a child, which it holds by
    // handle.
    input_->SetTextComponent(HandleOf(text->AddComponent<Text>()));
    Calls edits;
    input_->onSubmit.AddListener([&](const std::string& t) { edits.push_back("submit " + t); });
    input_->onEndEdit.AddListener([&](const std::string& t) { edits.push_back("end " + t); });

    // Typing before the tap goes nowhere.
    input.Queue().PushText("9");
    pointer.Tap(PointerAt::Object("InputField"));
    EXPECT_TRUE(input_->IsFocused());
    input.Queue().PushText("12");
    input.Queue().PushText("x");
    input.Queue().PushKey(InputKey::Backspace);
    input.Queue().PushKey(InputKey::Enter);
    // The four entries are handled in the order they were queued, within one frame. The "x" is
    // added and removed again by Backspace, which leaves "12". The earlier "9" is missing because
    // no field had the focus then.
    pointer.StepFrames(1);
    EXPECT_EQ(input_->GetText(), "12");
    // Enter submits first, then ends the edit and gives up the focus.
    EXPECT_EQ(edits, (Calls{"submit 12", "end 12"}));
    EXPECT_FALSE(input_->IsFocused());

    // A tap elsewhere ends an edit without submitting.
    edits.clear();
    pointer.Tap(PointerAt::Object("InputField"));
    // The field covers 300 to 500 down the canvas, so y = 1500 is outside it. Losing the focus
    // this way reports the end of the edit with the text kept from before.
    pointer.Tap(PointerAt::Canvas({540, 1500}));
    EXPECT_FALSE(input_->IsFocused());
    EXPECT_EQ(edits, (Calls{"end 12"}));
}

// --------------------------------------------------------------- adverts

class TappedAdvert final : public AdService {
  public:
    // While true, TapAt reports the tap as taken and nothing behind the advert may react. The test
    // switches it off to show that input returns to the UI.
    bool showing = true;
    int taps = 0;
    bool IsRewardedVideoAvailable() const override { return false; }
    bool ShowRewardedVideo(RewardCallback) override { return false; }
    bool IsShowingRewardedVideo() const override { return showing; }
    void RequestInterstitial() override {}
    int InterstitialCounter() const override { return 0; }
    void SetInterstitialCounter(int) override {}
    bool IsShowingInterstitial() const override { return false; }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerVisible() const override { return false; }
    void SetAdsAvailable(bool) override {}
    bool AdsAvailable() const override { return true; }
    void SetMusicPauseHook(MusicPauseHook) override {}
    void DrawOverlay(DrawList&) const override {}
    // Counts each time it is asked, so the test can tell whether a drag is offered once or on
    // every move.
    bool TapAt(Vec2) override {
        ++taps;
        return showing;
    }
};

TEST_F(InputTest, AFullScreenAdvertTakesTheWholeGesture) {
    TappedAdvert ads;
    world.GetServices().Set<AdService>(&ads);
    Object* canvas = MakeCanvas("Canvas");
    MakeButton("BtnPlay", canvas, {540, 960});
    // Starts on the button and moves 440 canvas units, far past the drag threshold. The advert is
    // asked once, and the moves and the release of that gesture go neither to it nor to the
    // button.
    pointer.Drag(PointerAt::Canvas({540, 960}), PointerAt::Canvas({540, 1400}), 0.1);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(ads.taps, 1);
    ads.showing = false;
    pointer.Tap(PointerAt::Canvas({540, 960}));
    EXPECT_EQ(log.Joined(), "down BtnPlay, up BtnPlay, click BtnPlay");
    // The service is a local of this test, while the world belongs to the fixture and lives
    // longer. Clearing the entry keeps the world from holding a pointer to a destroyed object.
    world.GetServices().Set<AdService>(nullptr);
}

}  // namespace
}  // namespace engine::test

// Cameras and elements fitted to the screen's shape: the home camera with the adventure world,
// the puzzle's two cameras with their shake, and elements shrunk on wide screens.

#include <cmath>

#include "engine/sprite/scene_camera.h"
#include "game/core/event_dispatcher.h"
#include "game/ui_util/cam_main.h"
#include "game/ui_util/camsize.h"
#include "game/ui_util/scale_ui_by_ratio.h"
#include "ui_util_fixture.h"

namespace game {
namespace {

// Checks that camera size, a world object's position and a panel's scale follow the aspect ratio
// of the camera's rectangle. CameraWithAspect makes a camera whose rectangle has the wanted ratio;
// the test then attaches the component, sets its handles and options, and only after that lets it
// act, through a direct call, a stepped frame or an activation. The shake test goes through the
// world's event dispatcher and the game clock instead. Tests that loop over rows destroy their
// objects in each pass, so no row meets the cameras of the one before.
class ScreenShape : public testing::UiWorld {
  protected:
    // A camera whose rectangle on the 1080 x 1920 canvas has `aspect`.
    engine::Camera* CameraWithAspect(const std::string& name, float aspect, float size = 9.6f) {
        engine::Camera* camera = world.CreateObject(name)->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(size);
        const float canvasAspect = 1080.0f / 1920.0f;
        // The rectangle is in fractions of the canvas and only ever shrinks one side. An aspect of
        // 0.45 keeps the full height and a width of 0.45 / 0.5625 = 0.8; an aspect of 0.75 keeps
        // the full width and a height of 0.5625 / 0.75 = 0.75.
        if (aspect <= canvasAspect)
            camera->SetViewportRect({0, 0, aspect / canvasAspect, 1});
        else
            camera->SetViewportRect({0, 0, 1, canvasAspect / aspect});
        return camera;
    }
};

TEST_F(ScreenShape, HomeCameraAndAdventureWorldFollowTheAspect) {
    struct Case {
        float aspect, size, adventureY;
    };
    // The real canvas (0.5625) is the phone case; 0.4 is narrower than every row.
    for (Case c : {Case{0.75f, 4.77f, 3.16f}, Case{0.5625f, 6.15f, 3.82f}, Case{0.5f, 6.35f, 3.96f},
                   Case{0.45f, 6.55f, 4.15f}, Case{0.4f, 9.6f, -1}}) {
        engine::Camera* camera = CameraWithAspect("Main Camera", c.aspect);
        engine::Object* adventure = world.CreateObject("AdventureWorld");
        // The start at y = -1 is what the 0.4 row expects back, so that row proves the object was
        // left alone.
        adventure->GetTransform().SetPosition(engine::Vec3{0, -1, 0});
        auto* fit = camera->GetObject().AddComponent<CamMain>();
        fit->thisCam = engine::HandleOf(camera);
        fit->Adventure = adventure->GetHandle();
        fit->Fit();
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), c.size) << c.aspect;
        EXPECT_FLOAT_EQ(adventure->GetTransform().Position().y, c.adventureY) << c.aspect;
        // The 0.4 row falls below 0.428: x stays 0 and the camera keeps the 9.6 it was created
        // with.
        EXPECT_FLOAT_EQ(adventure->GetTransform().Position().x, c.aspect < 0.428f ? 0 : 33.32f);
        world.DestroyImmediate(camera->GetObject());
        world.DestroyImmediate(*adventure);
    }
}

TEST_F(ScreenShape, PuzzleCamerasShareOneSizeByTheFirstCamerasAspect) {
    struct Case {
        float aspect, sizeScale, size;
    };
    // sizeScale multiplies the fitted size: 7.5 * 0.8 = 6 and 9.45 * 0.8 = 7.56. At 0.42 no fit
    // applies, so both cameras keep their starting 5 whatever the scale.
    for (Case c : {Case{0.75f, 1, 7.45f}, Case{0.5625f, 1, 7.5f}, Case{0.5f, 1, 8.25f},
                   Case{0.43f, 1, 9.45f}, Case{0.42f, 1, 5}, Case{0.5625f, 0.8f, 6},
                   Case{0.43f, 0.8f, 7.56f}, Case{0.42f, 0.8f, 5}}) {
        engine::Camera* cam1 = CameraWithAspect("cam1", c.aspect, 5);
        engine::Camera* cam2 = CameraWithAspect("cam2", 0.75f, 5);  // its own shape is not asked
        auto* fit = cam1->GetObject().AddComponent<Camsize>();
        fit->cam1 = engine::HandleOf(cam1);
        fit->cam2 = engine::HandleOf(cam2);
        fit->sizeScale = c.sizeScale;
        engine.StepFrames(1);  // Start fits
        EXPECT_FLOAT_EQ(cam1->OrthographicSize(), c.size) << c.aspect;
        EXPECT_FLOAT_EQ(cam2->OrthographicSize(), c.size) << c.aspect;
        world.DestroyImmediate(cam1->GetObject());
        world.DestroyImmediate(cam2->GetObject());
    }
}

TEST_F(ScreenShape, WithoutTheFitTheCamerasKeepTheSceneSize) {
    engine::Camera* cam1 = CameraWithAspect("cam1", 0.5625f, 9.6f);
    auto* fit = cam1->GetObject().AddComponent<Camsize>();
    fit->cam1 = engine::HandleOf(cam1);
    // Switched off before the first frame, because Start does the fitting; with it on, this same
    // aspect would give 7.5.
    fit->fitToAspect = false;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(cam1->OrthographicSize(), 9.6f);
}

TEST_F(ScreenShape, ShakeCamShakesTheFirstCameraBrieflyInGameTime) {
    engine::Camera* cam1 = CameraWithAspect("cam1", 0.5625f);
    cam1->GetObject().GetTransform().SetPosition(engine::Vec3{2, 3, -10});
    auto* fit = cam1->GetObject().AddComponent<Camsize>();
    fit->cam1 = engine::HandleOf(cam1);
    // Start has to run before the event is posted, so the component is up and listening.
    engine.StepFrames(1);
    EventDispatcher::Instance(world)->PostEvent(EventID::ShakeCam, nullptr);
    // The largest vertical offset over the six frames is kept, since a shake may pass close to
    // zero in any single frame.
    float furthest = 0;
    for (int i = 0; i < 6; ++i) {  // 0.1 s
        engine.StepFrames(1);
        furthest = std::max(furthest, std::abs(cam1->Offset().y));
        EXPECT_LE(std::abs(cam1->Offset().x), 0.1f + 1e-4f);
        EXPECT_LE(std::abs(cam1->Offset().y), 0.4f + 1e-4f);
    }
    EXPECT_GT(furthest, 0);
    world.Clock().SetTimeScale(0);  // a paused game holds the shake where it is
    // Taken after the clock stops and compared with a tolerance of 0, so even a tiny drift during
    // the 30 frames fails.
    engine::Vec2 held = cam1->Offset();
    engine.StepFrames(30);
    EXPECT_TRUE(testing::Near(cam1->Offset(), held, 0));
    world.Clock().SetTimeScale(1);
    // With the 0.1 s before the pause this makes 0.3 s of game time, by which the shake must be
    // over and the offset exactly zero.
    engine.StepSeconds(0.2);
    EXPECT_TRUE(testing::Near(cam1->Offset(), {0, 0}, 0));
    EXPECT_FALSE(fit->Shaking());
    // The camera itself never moved.
    EXPECT_TRUE(testing::Near(testing::XY(cam1->GetObject().GetTransform().Position()), {2, 3}, 0));
}

TEST_F(ScreenShape, ElementsShrinkOnWideScreensEachTimeTheyShow) {
    engine::Camera* camera = CameraWithAspect("Main Camera", 0.75f);
    engine::Object* panel = Element("Panel", {0, 0});
    // Hidden before the component is added, so the activation below is the first showing it sees.
    // The scale is read with no frame in between, so it must be applied on activation.
    panel->SetActive(false);
    panel->AddComponent<ScaleUIbyRatio>();
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 0.65f);
    panel->SetActive(false);
    // Changing the shape while the panel is hidden shows that the ratio is read again at each
    // showing, and that the scale returns to 1 instead of building on 0.65.
    camera->SetViewportRect({0, 0, 1, 1});  // the phone shape
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().y, 1);
}

}  // namespace
}  // namespace game

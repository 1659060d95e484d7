// Pointer input in real scenes driven through the Engine: taps while the game is frozen, and
// gestures that outlive the scene they started in.

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "input_fixture.h"

namespace engine::test {
namespace {

class SceneInput : public ::testing::Test {
  protected:
    Engine engine{EngineDef{.storeInMemory = true, .virtualNow = DateTime{}}};
    World& world = engine.GetWorld();
    UiSystem ui{world};
    PointerInput input{world};
    PointerDriver pointer{world, input};
    std::vector<std::string> clicks;

    SceneInput() {
        world.RegisterScene(
            "MainMenu", [this](World& w) { BuildScene(w, "BtnStartPuzzle", "GamePlayPuzzle"); });
        world.RegisterScene("GamePlayPuzzle",
                            [this](World& w) { BuildScene(w, "BtnHome", "MainMenu"); });
        engine.LoadScene("MainMenu");
    }

    void BuildScene(World& w, const std::string& buttonName, const std::string& next) {
        Object* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<ClickReceiver>();
        Object* b = w.CreateObject(buttonName, canvas);
        b->AddComponent<RectTransform>()->SetSizeDelta({300, 120});
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        button->onClick.AddListener([this, &w, buttonName, next] {
            clicks.push_back(buttonName);
            w.LoadScene(next);
        });
    }
};

TEST_F(SceneInput, ButtonsWorkWhileTheGameIsFrozen) {
    world.Clock().SetTimeScale(0);  // a pause panel is open
    ASSERT_TRUE(pointer.Tap(PointerAt::Object("BtnStartPuzzle")));
    EXPECT_EQ(world.SceneName(), "GamePlayPuzzle");
    pointer.Tap(PointerAt::Object("BtnHome"));
    EXPECT_EQ(world.SceneName(), "MainMenu");
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnStartPuzzle", "BtnHome"}));
}

TEST_F(SceneInput, AGestureLeftOverFromTheLastSceneReachesNothing) {
    pointer.Press(PointerAt::Object("BtnStartPuzzle"));
    engine.StepFrames(1);
    engine.LoadScene("GamePlayPuzzle");
    // The new scene's button sits where the old one was; the release is no click on it.
    pointer.Release(PointerAt::Canvas({540, 960}));
    engine.StepFrames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(input.IsPressed());
    pointer.Tap(PointerAt::Canvas({540, 960}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnHome"}));
}

}  // namespace
}  // namespace engine::test

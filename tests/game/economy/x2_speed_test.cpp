// The puzzle x2-speed button: charges, the time scale, the rewarded video for an empty count
// and the automatic switch-off when something else slows the game.

#include "economy_fixture.h"

#include "engine/services/desktop_ad_service.h"
#include "game/economy/btn_x2_speed_puzzle.h"
#include "game/economy/x2_shake.h"
#include "game/economy/x2_speed_puzzle_mng.h"

namespace game::testing {
namespace {

// Adds a rewarded-video service and a "Level" scene with the x2 button to the economy fixture.
// `button` is a plain pointer set by the scene's builder, so it may be used only while "Level" is
// the loaded scene.
struct X2Speed : EconomyFixture {
    std::vector<std::string>& textEvents = analytics.texts;
    std::unique_ptr<engine::DesktopAdService> ads;
    BtnX2SpeedPuzzle* button = nullptr;
    int effectStarts = 0;

    void SetUp() override {
        EconomyFixture::SetUp();
        // The service is built on the world, so the base SetUp must have opened the engine first.
        // Loading takes 0.5 s, which the Run(1) below covers.
        ads = std::make_unique<engine::DesktopAdService>(
            world(), engine::DesktopAdServiceDef{.loadSeconds = 0.5, .videoSeconds = 3});
        world().RegisterScene("Level", [this](engine::World& w) {
            button = w.CreateObject("BtnX2")->AddComponent<BtnX2SpeedPuzzle>();
            button->onActiveSpeedEff = [this] { ++effectStarts; };
        });
        Launch();  // first run: 20 charges
        engine->LoadScene("Level");
        Run(1);  // the button starts; adverts load
    }
    void TearDown() override {
        // The adverts refer to the world, so they go before the base closes the engine that owns
        // it.
        ads.reset();
        EconomyFixture::TearDown();
    }
    float scale() { return world().Clock().TimeScale(); }
};

TEST_F(X2Speed, EachSwitchOnSpendsOneChargeAndDoublesTheTimeScale) {
    EXPECT_EQ(button->txtNum, "20");
    EXPECT_TRUE(button->btnX2.Press());
    EXPECT_EQ(button->txtNum, "19");
    EXPECT_EQ(scale(), 2.0f);
    EXPECT_TRUE(button->active);
    EXPECT_TRUE(button->effectsRunning);
    EXPECT_EQ(textEvents,
              std::vector<std::string>{"puzzle_gameplay/click_button_gameplay/speed_x2"});
    Run(2);
    EXPECT_TRUE(button->active);  // x2 holds while nothing else touches the scale
    // Switching off costs nothing: the count stays at 19 and no second click event is recorded.
    button->btnX2.Press();
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FALSE(button->active);
    EXPECT_FALSE(button->effectsRunning);
    EXPECT_EQ(button->txtNum, "19");
    EXPECT_EQ(store().GetInt(KeySave::X2PuzzleNum), 19);
    EXPECT_EQ(textEvents.size(), 1u);
}

TEST_F(X2Speed, APauseEndsX2WithoutRefundAndAClickWhilePausedIsSpentForNothing) {
    button->btnX2.Press();
    world().Clock().SetTimeScale(0);  // pause panel
    // The pause panel and the button share one time scale. On its next frame the button finds 0
    // where it had set 2, and switches itself off without writing the scale.
    engine->Step(kFrame);
    EXPECT_FALSE(button->active);
    EXPECT_EQ(button->imgArrow1.color, engine::Color(1, 1, 1, 1));
    world().Clock().SetTimeScale(1);  // panel closed
    Run(1);
    // Closing the panel brings back normal speed only; x2 needs another press and another charge.
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 19);

    world().Clock().SetTimeScale(0);
    button->btnX2.Press();
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 18);
    EXPECT_TRUE(button->active);
    EXPECT_EQ(scale(), 0.0f);
    engine->Step(kFrame);
    EXPECT_FALSE(button->active);
    EXPECT_EQ(scale(), 0.0f);
}

TEST_F(X2Speed, WithNoChargeAWatchedVideoGivesTenAndSwitchesOn) {
    X2SpeedPuzzleMng::SaveX2Num(world(), 0);
    // SaveX2Num changes the count without telling the button, so its label has to be refreshed by
    // hand.
    button->SetStt();
    EXPECT_EQ(button->txtNum, "AD");

    // An abandoned video changes nothing.
    button->btnX2.Press();
    ASSERT_TRUE(ads->IsShowingRewardedVideo());
    ads->AbandonVideoNow();
    EXPECT_EQ(button->txtNum, "AD");
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 0);
    EXPECT_EQ(scale(), 1.0f);

    Run(1);  // the next video loads
    button->btnX2.Press();
    ASSERT_TRUE(ads->IsShowingRewardedVideo());
    // The video lasts 3 s, so by 3.5 s it has been watched in full and the tap that closes it
    // earns the reward.
    Run(3.5);  // watched to the end, then closed
    ads->TapAt(engine::Vec2{540, 1150});
    EXPECT_FALSE(ads->IsShowingRewardedVideo());
    // The ten charges arrive first and switching on takes one of them: 0 + 10 - 1 = 9.
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 9);
    EXPECT_EQ(button->txtNum, "9");
    EXPECT_TRUE(button->active);
    EXPECT_EQ(scale(), 2.0f);

    // Adverts absent: the tap does nothing at all.
    X2SpeedPuzzleMng::SaveX2Num(world(), 0);
    // x2 is still on from the video, so this press only switches it off, even with no charges
    // left. The next press is the one that looks for an advert.
    button->btnX2.Press();  // off
    ads.reset();
    button->btnX2.Press();
    EXPECT_EQ(button->txtNum, "AD");
    EXPECT_FALSE(button->active);
}

TEST_F(X2Speed, AVideoClosingAfterTheLevelIsGoneIsIgnored) {
    X2SpeedPuzzleMng::SaveX2Num(world(), 0);
    button->btnX2.Press();
    ASSERT_TRUE(ads->IsShowingRewardedVideo());
    // Loading another scene destroys the button while its video is still open, so the reward comes
    // back to an object that is gone: no ten charges and no x2. `button` must not be touched from
    // here on.
    engine->LoadScene("GamePlayPuzzle");
    Run(0.5);
    ads->CompleteVideoNow();
    EXPECT_EQ(X2SpeedPuzzleMng::GetX2Num(world()), 0);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(X2Speed, IconShakesEveryTwoPointTwoRealSecondsAndPlaysItsAnimationAfterEachShake) {
    std::vector<double> animations;
    X2Shake* shake = world().CreateObject("Icon")->AddComponent<X2Shake>();
    shake->skeletonGraphic = [&](int track, std::string_view name, bool loop) {
        EXPECT_EQ(track, 0);
        EXPECT_EQ(name, "animation");
        EXPECT_FALSE(loop);
        animations.push_back(world().Clock().RealtimeSinceStartup());
    };
    double begin = world().Clock().RealtimeSinceStartup();
    world().Clock().SetTimeScale(2);
    // Shakes fall at 0, 2.2 and 4.4 s. The third one's animation would be due at 5.15 s, after the
    // run ends, so only two are recorded.
    engine->StepSeconds(4.6, 0.05);
    EXPECT_EQ(shake->shakesStarted, 3);  // at 0, 2.2 and 4.4 s
    ASSERT_EQ(animations.size(), 2u);    // 0.75 real s after each shake at x2
    EXPECT_NEAR(animations[0] - begin, 0.75, 0.06);
    // 2.2 + 0.75 = 2.95. Waits end on a frame, so lateness adds up: the first check allows about
    // one 0.05 s frame, this one about two.
    EXPECT_NEAR(animations[1] - begin, 2.95, 0.11);
}

}  // namespace
}  // namespace game::testing

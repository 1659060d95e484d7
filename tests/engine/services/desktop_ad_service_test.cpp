// The desktop advert stand-in keeps the advertising contract: rewarded videos pay once and only
// when watched to the end, interstitials follow the pacing counter and pause the game, and the
// banner shows once loaded.

#include "engine/services/desktop_ad_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_overlay.h"

namespace engine {
namespace {

constexpr Vec2 kClose = AdOverlayLayout::kCloseCenter;

struct AdFixture : ::testing::Test {
    World world;
    DesktopAdService ads{
        world,
        DesktopAdServiceDef{.loadSeconds = 1, .videoSeconds = 5, .interstitialCloseDelay = 2}};
    std::vector<bool> music;  // pause (true) and resume (false) calls
    int rewards = 0;
    log::ScopedLogCapture log;

    void SetUp() override {
        ads.SetMusicPauseHook([this](bool paused) { music.push_back(paused); });
    }
    // Quarter-second frames keep sums exact.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.25) world.Step(0.25);
    }
    DesktopAdService::RewardCallback Reward() {
        return [this] { ++rewards; };
    }
    std::string Lines() const {
        DrawList canvas;
        ads.DrawOverlay(canvas);
        std::string all;
        for (const DrawText& t : canvas.Texts()) all += t.text + "|";
        return all;
    }
};

TEST_F(AdFixture, RewardedVideoPaysOnceOnlyAfterItWasWatchedToTheEndAndClosed) {
    EXPECT_FALSE(ads.ShowRewardedVideo(Reward()));  // not loaded yet
    Run(1);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());

    // Closed early: no reward.
    ASSERT_TRUE(ads.ShowRewardedVideo(Reward()));
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.ShowRewardedVideo(Reward()));  // one at a time
    Run(4);
    EXPECT_TRUE(ads.TapAt(kClose));
    EXPECT_FALSE(ads.IsShowingRewardedVideo());
    EXPECT_EQ(rewards, 0);

    // Watched to the end, even with the game paused, then closed: one reward.
    Run(1);
    world.Clock().SetTimeScale(0);
    ASSERT_TRUE(ads.ShowRewardedVideo(Reward()));
    Run(5);
    EXPECT_EQ(rewards, 0);  // the reward waits for the close
    EXPECT_NE(Lines().find("Reward earned!"), std::string::npos);
    EXPECT_TRUE(ads.TapAt({100, 100}));  // taps elsewhere are taken, not passed through
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(ads.TapAt(kClose));
    EXPECT_EQ(rewards, 1);
    ads.TapAt(kClose);
    Run(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(world.Clock().TimeScale(), 0.0f);  // a video leaves the time scale alone

    // Test shortcuts keep the same rule.
    ASSERT_TRUE(ads.ShowRewardedVideo(Reward()));
    ads.AbandonVideoNow();
    EXPECT_EQ(rewards, 1);
    Run(1);
    ASSERT_TRUE(ads.ShowRewardedVideo(Reward()));
    ads.CompleteVideoNow();
    EXPECT_EQ(rewards, 2);
}

TEST_F(AdFixture, ARewardCallbackMayAskForTheNextVideoAndAFailingOneIsLogged) {
    Run(1);
    bool second = true;
    ASSERT_TRUE(ads.ShowRewardedVideo([&] {
        ++rewards;
        second = ads.ShowRewardedVideo(Reward());  // the next one is still loading
    }));
    ads.CompleteVideoNow();
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(second);
    Run(1);
    ASSERT_TRUE(ads.ShowRewardedVideo([] { throw std::runtime_error("reward table missing"); }));
    ads.CompleteVideoNow();
    EXPECT_TRUE(log.Contains("reward table missing"));
    EXPECT_FALSE(ads.IsShowingRewardedVideo());
}

TEST_F(AdFixture, InterstitialShowsAtTheSecondRequestWhenLoadedAndPausesTheGame) {
    ads.RequestInterstitial();
    ads.RequestInterstitial();  // counter 2, nothing loaded yet
    EXPECT_FALSE(ads.IsShowingInterstitial());
    EXPECT_EQ(ads.InterstitialCounter(), 2);
    Run(1);
    world.Clock().SetTimeScale(2);  // x2 speed was on
    ads.RequestInterstitial();
    ASSERT_TRUE(ads.IsShowingInterstitial());
    EXPECT_EQ(ads.InterstitialCounter(), 0);
    EXPECT_EQ(world.Clock().TimeScale(), 0.0f);
    EXPECT_EQ(music, std::vector<bool>{true});
    EXPECT_FALSE(ads.ShowRewardedVideo(Reward()));  // no video over an interstitial

    Run(1);
    EXPECT_TRUE(ads.TapAt(kClose));  // not closable yet
    EXPECT_TRUE(ads.IsShowingInterstitial());
    Run(1);
    EXPECT_TRUE(ads.TapAt(kClose));
    EXPECT_FALSE(ads.IsShowingInterstitial());
    EXPECT_EQ(world.Clock().TimeScale(), 1.0f);
    EXPECT_EQ(music, (std::vector<bool>{true, false}));

    // Pacing: one request is not enough; the next advert loads after the close.
    ads.RequestInterstitial();
    EXPECT_FALSE(ads.IsShowingInterstitial());
    Run(0.5);
    ads.RequestInterstitial();
    EXPECT_FALSE(ads.IsShowingInterstitial());
    EXPECT_EQ(ads.InterstitialCounter(), 2);
    Run(0.5);
    ads.SetInterstitialCounter(0);  // callers may hold it back
    ads.RequestInterstitial();
    EXPECT_FALSE(ads.IsShowingInterstitial());
    ads.SetInterstitialCounter(5);
    ads.RequestInterstitial();
    EXPECT_TRUE(ads.IsShowingInterstitial());
    ads.CloseInterstitialNow();
    EXPECT_EQ(world.Clock().TimeScale(), 1.0f);
}

TEST_F(AdFixture, NoInterstitialOverARewardedVideoOrWithAdvertsOff) {
    Run(1);
    ASSERT_TRUE(ads.ShowRewardedVideo(Reward()));
    ads.SetInterstitialCounter(2);
    ads.RequestInterstitial();
    EXPECT_FALSE(ads.IsShowingInterstitial());
    EXPECT_EQ(world.Clock().TimeScale(), 1.0f);
    ads.AbandonVideoNow();

    ads.SetAdsAvailable(false);
    ads.RequestInterstitial();
    EXPECT_FALSE(ads.IsShowingInterstitial());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.ShowRewardedVideo(Reward()));
    EXPECT_TRUE(music.empty());
}

TEST_F(AdFixture, BannerShowsOnceLoadedAndHidesOnRequest) {
    ads.ShowBanner();  // asked for before it loaded
    EXPECT_FALSE(ads.IsBannerVisible());
    Run(1);
    EXPECT_TRUE(ads.IsBannerVisible());
    DrawList canvas;
    ads.DrawOverlay(canvas);
    EXPECT_FALSE(canvas.Shapes().empty());
    const Vec2 bottom{540, kCanvasHeight - 20};
    EXPECT_TRUE(ads.TapAt(bottom));
    EXPECT_FALSE(ads.TapAt({540, 400}));
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerVisible());
    EXPECT_FALSE(ads.TapAt(bottom));
    DrawList empty;
    ads.DrawOverlay(empty);
    EXPECT_TRUE(empty.Shapes().empty());
    ads.ShowBanner();
    ads.SetAdsAvailable(false);
    EXPECT_FALSE(ads.IsBannerVisible());
}

TEST(DesktopAdService, RegistersItselfForItsLifetime) {
    World world;
    {
        DesktopAdService ads(world);
        EXPECT_EQ(world.GetServices().Get<AdService>(), &ads);
    }
    EXPECT_EQ(world.GetServices().Get<AdService>(), nullptr);
    world.Step(0.25);  // its timer system is gone too
}

}  // namespace
}  // namespace engine

#pragma once
// The desktop stand-in for the advertising service. It keeps the AdService contract with
// screens of its own instead of an advert SDK:
//   - a rewarded video is a "sponsored break" with a countdown of `videoSeconds` of real time
//     and a close button; closing before the countdown ends forfeits the reward;
//   - an interstitial is the same kind of screen, closable after `interstitialCloseDelay`;
//   - the banner is a strip along the bottom of the canvas.
// Adverts "load" `loadSeconds` of real time after start, and a rewarded video or interstitial
// loads again that long after it was shown, as an SDK's would.
//
// Make one per World, after the world (the world must outlive it). It registers itself as
// the AdService service and adds a system that advances its timers by real time in the
// World's Update step (so countdowns run at time scale 0), and undoes both when destroyed.
// Tests can finish, abandon or close adverts at once.

#include <functional>

#include "engine/core/system.h"
#include "engine/services/ad_overlay.h"
#include "engine/services/ad_service.h"

namespace engine {

class World;
class GameClock;

struct DesktopAdServiceDef {
    bool adsAvailable = true;
    double loadSeconds = 1.0;
    double videoSeconds = 5.0;
    double interstitialCloseDelay = 2.0;
    AdOverlayStyle style;  // the colours of its screens
};

class DesktopAdService final : public AdService {
  public:
    DesktopAdService(World& world, DesktopAdServiceDef def = {});
    ~DesktopAdService() override;
    DesktopAdService(const DesktopAdService&) = delete;
    DesktopAdService& operator=(const DesktopAdService&) = delete;

    bool IsRewardedVideoAvailable() const override;
    bool ShowRewardedVideo(RewardCallback onRewarded) override;
    bool IsShowingRewardedVideo() const override { return video_.active; }

    void RequestInterstitial() override;
    int InterstitialCounter() const override { return counter_; }
    void SetInterstitialCounter(int counter) override { counter_ = counter; }
    bool IsShowingInterstitial() const override { return interstitial_.active; }

    void ShowBanner() override { bannerRequested_ = true; }
    void HideBanner() override { bannerRequested_ = false; }
    bool IsBannerVisible() const override;

    void SetAdsAvailable(bool available) override;
    bool AdsAvailable() const override { return available_; }
    void SetMusicPauseHook(MusicPauseHook hook) override { musicHook_ = std::move(hook); }

    void DrawOverlay(DrawList& canvas) const override;
    bool TapAt(Vec2 canvasPoint) override;

    // Advances countdowns and loading by `realSeconds` (the system does this every frame).
    void Update(double realSeconds);

    // Seconds left on the video's countdown (0 once the reward is earned or with no video).
    double VideoSecondsLeft() const { return video_.active ? video_.left : 0; }
    bool IsInterstitialLoaded() const { return interstitialLoad_ <= 0; }

    // --- for tests ---
    // Runs the countdown out and closes the video: the reward callback runs.
    void CompleteVideoNow();
    // Closes the video before its end: no reward.
    void AbandonVideoNow();
    // Closes the interstitial, whatever its close delay.
    void CloseInterstitialNow();

  private:
    class Driver : public System {
      public:
        Driver(DesktopAdService& ads, double realTime) : ads_(ads), lastRealTime_(realTime) {}
        void Update(World& world) override;

      private:
        DesktopAdService& ads_;
        double lastRealTime_;
    };

    struct Video {
        bool active = false;
        double left = 0;
        RewardCallback onRewarded;
    };
    struct Interstitial {
        bool active = false;
        double closeIn = 0;
    };

    void CloseVideo();
    void CloseInterstitial();
    void SetMusicPaused(bool paused);

    World& world_;
    GameClock& clock_;
    DesktopAdServiceDef def_;
    Driver driver_;
    bool available_;
    MusicPauseHook musicHook_;

    Video video_;
    double videoLoad_;  // seconds until a video is loaded; <= 0: loaded
    Interstitial interstitial_;
    double interstitialLoad_;
    int counter_ = 0;
    double bannerLoad_;
    bool bannerRequested_ = false;
};

}  // namespace engine

#pragma once
// The advertising service the game calls: rewarded videos, paced interstitials and a banner.
// A phone port implements this interface over the platform's advert SDK; the desktop build
// uses DesktopAdService (desktop_ad_service.h), which shows its own "sponsored break" screens.
// Registered in the World's services as AdService.
//
// Contract every implementation keeps:
//   - ShowRewardedVideo shows a video only when IsRewardedVideoAvailable(); its callback runs
//     at most once, after the video was watched to the end and then closed. A video closed
//     early, or one that never started, never calls it.
//   - RequestInterstitial raises the pacing counter by 1; an interstitial shows only when the
//     counter has reached 2 and one is loaded. Showing resets the counter to 0, sets the time
//     scale to 0, pauses the music (through the music pause hook) and raises the showing flag;
//     closing sets the time scale back to 1, resumes the music and clears the flag. Callers
//     may read and set the counter.
//   - The banner shows once it is loaded (a request made earlier is kept until then) and hides
//     on request.
//   - With adverts made unavailable nothing new is shown; an advert already on screen plays
//     out.
// All calls are made on the main thread; callbacks run on it too.

#include <functional>

#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"

namespace engine {

class AdService {
  public:
    using RewardCallback = std::function<void()>;
    using MusicPauseHook = std::function<void(bool paused)>;

    virtual ~AdService() = default;

    // --- rewarded video ---
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Starts a video; false (and `onRewarded` is dropped) when none is available.
    virtual bool ShowRewardedVideo(RewardCallback onRewarded) = 0;
    virtual bool IsShowingRewardedVideo() const = 0;

    // --- interstitial ---
    virtual void RequestInterstitial() = 0;
    virtual int InterstitialCounter() const = 0;
    virtual void SetInterstitialCounter(int counter) = 0;
    virtual bool IsShowingInterstitial() const = 0;

    // --- banner ---
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // True while the banner is on screen (requested and loaded).
    virtual bool IsBannerVisible() const = 0;

    // --- settings and hooks ---
    virtual void SetAdsAvailable(bool available) = 0;
    virtual bool AdsAvailable() const = 0;
    // Called with true when an interstitial starts and false when it closes. The audio layer
    // sets it; an empty hook leaves the music alone.
    virtual void SetMusicPauseHook(MusicPauseHook hook) = 0;

    // --- screen (implementations that draw their adverts themselves) ---
    // Draws whatever advert is on screen, in canvas units (1080 x 1920, y down).
    virtual void DrawOverlay(DrawList& canvas) const = 0;
    // The input layer offers every tap here first; true when the advert took it (a full-screen
    // advert takes every tap, so nothing underneath is pressed through it).
    virtual bool TapAt(Vec2 canvasPoint) = 0;
};

}  // namespace engine

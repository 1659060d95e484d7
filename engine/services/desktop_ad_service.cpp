/*
 * Simulates adverts with countdowns in real seconds, drawing its own screens and taking the taps
 * on them. The driver, registered as a world system, passes the elapsed real time to Update, which
 * runs down the load timers and the advert on screen. DrawOverlay shows that state, and TapAt ends
 * an advert through CloseVideo or CloseInterstitial. A video and an interstitial are never active
 * together, since starting either checks both. The world must outlive this object, whose
 * destructor still uses it.
 */
#include "engine/services/desktop_ad_service.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/services/ad_overlay.h"

namespace engine {

// The load timers start full, so with a positive loadSeconds no advert is ready at first. The
// driver gets the current real time so that its first step does not count the time before this
// object existed.
DesktopAdService::DesktopAdService(World& world, DesktopAdServiceDef def)
    : world_(world),
      clock_(world.Clock()),
      def_(def),
      driver_(*this, world.Clock().RealtimeSinceStartup()),
      available_(def.adsAvailable),
      videoLoad_(def.loadSeconds),
      interstitialLoad_(def.loadSeconds),
      bannerLoad_(def.loadSeconds) {
    world_.AddSystem(&driver_);
    world_.GetServices().Set<AdService>(this);
}

DesktopAdService::~DesktopAdService() {
    world_.RemoveSystem(&driver_);
    // Clears the entry only while it still points here, so a service registered later stays in
    // place.
    if (world_.GetServices().Get<AdService>() == this) world_.GetServices().Set<AdService>(nullptr);
}

void DesktopAdService::Driver::Update(World& world) {
    // Real time, because an interstitial sets the time scale to 0 and its own close countdown
    // would never end on scaled time.
    const double now = world.Clock().RealtimeSinceStartup();
    ads_.Update(now - lastRealTime_);
    lastRealTime_ = now;
}

bool DesktopAdService::IsRewardedVideoAvailable() const {
    return available_ && videoLoad_ <= 0 && !video_.active && !interstitial_.active;
}

bool DesktopAdService::ShowRewardedVideo(RewardCallback onRewarded) {
    if (!IsRewardedVideoAvailable()) {
        log::Info("ads: no rewarded video available (ads {}, loaded {}, busy {})",
                  available_ ? "on" : "off", videoLoad_ <= 0,
                  video_.active || interstitial_.active);
        return false;
    }
    video_.active = true;
    video_.left = def_.videoSeconds;
    video_.onRewarded = std::move(onRewarded);
    return true;
}

void DesktopAdService::CloseVideo() {
    if (!video_.active) return;
    // Read before the state is cleared below; time left is the only thing that decides whether the
    // reward is due.
    const bool earned = video_.left <= 0;
    // Clear the state before the callback: it may ask for another video or load a scene.
    RewardCallback callback = std::move(video_.onRewarded);
    video_ = Video{};
    // Restarted before the callback runs, so with a positive loadSeconds a video requested from
    // inside it is refused.
    videoLoad_ = def_.loadSeconds;
    if (!earned) {
        log::Info("ads: rewarded video closed before its end; no reward");
        return;
    }
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        log::Error("ads: rewarded video callback failed: {}", e.what());
    }
}

void DesktopAdService::RequestInterstitial() {
    // Counts even when nothing can be shown. From 0, the first request only counts and the second
    // may show; if that one is blocked the counter stays at 2 or more, so the next request tries
    // again.
    ++counter_;
    if (counter_ < 2) return;
    if (!available_ || interstitialLoad_ > 0 || interstitial_.active || video_.active) return;
    counter_ = 0;
    interstitial_.active = true;
    interstitial_.closeIn = def_.interstitialCloseDelay;
    interstitialLoad_ = def_.loadSeconds;  // the shown one is used up
    clock_.SetTimeScale(0);
    SetMusicPaused(true);
}

void DesktopAdService::CloseInterstitial() {
    // Without this check, a close with nothing showing would reset the time scale and resume the
    // music.
    if (!interstitial_.active) return;
    interstitial_ = Interstitial{};
    clock_.SetTimeScale(1);
    SetMusicPaused(false);
}

void DesktopAdService::SetMusicPaused(bool paused) {
    if (!musicHook_) return;
    try {
        musicHook_(paused);
    } catch (const std::exception& e) {
        log::Error("ads: music pause hook ({}) failed: {}", paused ? "pause" : "resume", e.what());
    }
}

bool DesktopAdService::IsBannerVisible() const {
    return available_ && bannerRequested_ && bannerLoad_ <= 0;
}

void DesktopAdService::SetAdsAvailable(bool available) {
    // A full-screen advert already showing carries on, since Update, DrawOverlay and TapAt look at
    // its active flag; the banner disappears at once.
    available_ = available;
}

void DesktopAdService::Update(double realSeconds) {
    if (!(realSeconds > 0)) return;  // also drops NaN
    // Load timers may run below zero; loaded means zero or less.
    videoLoad_ -= realSeconds;
    bannerLoad_ -= realSeconds;
    // The shown interstitial's replacement starts loading once it is closed.
    if (!interstitial_.active) interstitialLoad_ -= realSeconds;
    if (video_.active && video_.left > 0) {
        video_.left -= realSeconds;
        // Stopping at exactly 0 keeps the drawn progress at 1 while the screen waits to be closed.
        if (video_.left < 0) video_.left = 0;
    }
    if (interstitial_.active && interstitial_.closeIn > 0) interstitial_.closeIn -= realSeconds;
}

void DesktopAdService::DrawOverlay(DrawList& canvas) const {
    if (IsBannerVisible() && !video_.active && !interstitial_.active)
        DrawAdBanner(canvas, def_.style);
    if (video_.active) {
        AdScreen screen;
        screen.title = "Sponsored break";
        // With 12 of 30 seconds left this is 1 - 12 / 30 = 0.6. A video without length gets a full
        // bar instead of a division by zero.
        screen.progress =
            def_.videoSeconds > 0 ? static_cast<float>(1 - video_.left / def_.videoSeconds) : 1;
        if (video_.left > 0) {
            // Rounded up, so 11.2 seconds left reads 12 and the text never shows 0 while time
            // remains.
            screen.line =
                "Reward in " + std::to_string(static_cast<int>(std::ceil(video_.left))) + " s";
        } else {
            screen.line = "Reward earned!";
            screen.closeHighlighted = true;
        }
        DrawAdScreen(canvas, screen, def_.style);
    } else if (interstitial_.active) {
        AdScreen screen;
        screen.title = "Advertisement";
        screen.closeVisible = interstitial_.closeIn <= 0;
        // While the button is hidden closeIn is above 0, so the delay it started from is too and
        // the division holds. Otherwise progress stays negative and no bar is drawn.
        if (!screen.closeVisible)
            screen.progress =
                static_cast<float>(1 - interstitial_.closeIn / def_.interstitialCloseDelay);
        screen.line = screen.closeVisible
                          ? "Thanks for watching"
                          : "Close in " +
                                std::to_string(static_cast<int>(std::ceil(interstitial_.closeIn))) +
                                " s";
        DrawAdScreen(canvas, screen, def_.style);
    }
}

bool DesktopAdService::TapAt(Vec2 canvasPoint) {
    if (video_.active) {
        // The button works during the countdown too, but closing then gives up the reward.
        if (AdOverlayLayout::InCloseButton(canvasPoint)) CloseVideo();
        return true;
    }
    if (interstitial_.active) {
        if (interstitial_.closeIn <= 0 && AdOverlayLayout::InCloseButton(canvasPoint))
            CloseInterstitial();
        return true;
    }
    // The banner covers the bottom of the screen; a tap on it goes nowhere else.
    return IsBannerVisible() && AdOverlayLayout::InBanner(canvasPoint);
}

void DesktopAdService::CompleteVideoNow() {
    if (!video_.active) {
        log::Warning("ads: CompleteVideoNow with no video showing");
        return;
    }
    // No time left makes CloseVideo treat the video as watched to its end.
    video_.left = 0;
    CloseVideo();
}

void DesktopAdService::AbandonVideoNow() {
    if (!video_.active) {
        log::Warning("ads: AbandonVideoNow with no video showing");
        return;
    }
    // CloseVideo judges by the time left, so a positive length put back here makes it skip the
    // callback.
    if (video_.left <= 0) video_.left = def_.videoSeconds;  // an earned reward is forfeited too
    CloseVideo();
}

void DesktopAdService::CloseInterstitialNow() {
    if (!interstitial_.active) {
        log::Warning("ads: CloseInterstitialNow with no interstitial showing");
        return;
    }
    CloseInterstitial();
}

}  // namespace engine

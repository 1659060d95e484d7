// The desktop adverts as a player sees them: each advert's screen is drawn by the scene's own
// draw pass, over a UI canvas sorted as high as a canvas can be, and found in the pixels.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/services/ad_overlay.h"
#include "engine/services/desktop_ad_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screenshot.h"

namespace engine {
namespace {

using L = AdOverlayLayout;

constexpr Color kUiPanel = Color::FromHex(0xF0A030);  // what the advert must cover
constexpr Color kAdPanel = Color::FromHex(0x2B3650);
constexpr Color kNeutral = Color::FromHex(0x4A78D0);
constexpr Color kGo = Color::FromHex(0x46C35A);
constexpr Color kWhite = Color::FromHex(0xFFFFFF);

bool Near(std::array<uint8_t, 4> p, Color c, int tolerance = 10) {
    return std::abs(p[0] - c.R8()) <= tolerance && std::abs(p[1] - c.G8()) <= tolerance &&
           std::abs(p[2] - c.B8()) <= tolerance;
}

std::string Describe(std::array<uint8_t, 4> p) {
    return fmt::format("({}, {}, {})", p[0], p[1], p[2]);
}

class AdvertOverlay : public ::testing::TestWithParam<Vec2> {
  protected:
    AdvertOverlay() {
        // A full-screen UI panel on the highest layer and order a canvas can have.
        Object* root = world_.CreateObject("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetSortingLayer(UiSortingLayer::B);
        canvas->SetSortingOrder(Canvas::kMaxSortingOrder);
        Object* panel = world_.CreateObject("Panel", root);
        auto* rt = panel->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        panel->AddComponent<Image>()->SetColor(kUiPanel);
        renderer_ = Renderer::CreateOffscreen(RendererDef{
            .width = static_cast<int>(GetParam().x), .height = static_cast<int>(GetParam().y)});
    }

    // The frame as the game draws it; the pixel under a canvas point.
    void Draw() {
        ASSERT_NE(renderer_, nullptr);
        DrawWorld(world_, *renderer_);
        image_ = renderer_->CaptureRGBA();
        ASSERT_FALSE(image_.Empty());
    }
    std::array<uint8_t, 4> At(Vec2 canvas) const {
        const Vec2 p = renderer_->Layout().CanvasToOutput(canvas);
        return image_.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // White (text) pixels in a band of the canvas, rows [top, bottom), the panel's width.
    int WhiteIn(float top, float bottom) const {
        int n = 0;
        const CanvasLayout layout = renderer_->Layout();
        const Vec2 a = layout.CanvasToOutput({L::kPanelCenter.x - L::kPanelSize.x / 2, top});
        const Vec2 b = layout.CanvasToOutput({L::kPanelCenter.x + L::kPanelSize.x / 2, bottom});
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                n += Near(image_.At(x, y), kWhite, 30);
        return n;
    }

    World world_;
    UiSystem ui_{world_};
    DesktopAdService ads_{
        world_,
        DesktopAdServiceDef{
            .loadSeconds = 0, .videoSeconds = 5, .interstitialCloseDelay = 2, .style = Style()}};

    // Colours of the test's own, so each part of a screen can be told apart in the pixels.
    static AdOverlayStyle Style() {
        AdOverlayStyle style;
        style.panel = kAdPanel;
        style.button = kNeutral;
        style.buttonEarned = kGo;
        style.text = kWhite;
        return style;
    }
    std::unique_ptr<Renderer> renderer_;
    RgbaImage image_;
};

// A point of the close button's face clear of its label.
constexpr Vec2 kCloseFace{L::kCloseCenter.x - L::kCloseSize.x / 2 + 30, L::kCloseCenter.y - 30};
// A point of the panel clear of its texts and its button.
constexpr Vec2 kPanelBody{L::kPanelCenter.x - L::kPanelSize.x / 2 + 40, L::kPanelCenter.y};
// The band of the countdown line.
constexpr float kLineTop = L::kPanelCenter.y - 70, kLineBottom = L::kPanelCenter.y + 30;

struct FullScreenCase {
    const char* name;
    std::function<void(DesktopAdService&)> show;
    // The close button's face colour, or none while it cannot be pressed yet.
    std::optional<Color> closeFace;
};

TEST_P(AdvertOverlay, EachFullScreenAdvertCoversTheUiWithItsCountdownAndCloseButton) {
    const FullScreenCase cases[] = {
        {"video counting down", [](DesktopAdService& a) { a.ShowRewardedVideo({}); }, kNeutral},
        {"video with its reward earned",
         [](DesktopAdService& a) {
             a.ShowRewardedVideo({});
             a.Update(5);
         },
         kGo},
        {"interstitial before its close delay",
         [](DesktopAdService& a) {
             a.RequestInterstitial();
             a.RequestInterstitial();
         },
         std::nullopt},
        {"interstitial once it can be closed",
         [](DesktopAdService& a) {
             a.RequestInterstitial();
             a.RequestInterstitial();
             a.Update(2);
         },
         kNeutral},
    };
    for (const FullScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(ads_);
        Draw();
        EXPECT_TRUE(Near(At(kPanelBody), kAdPanel)) << Describe(At(kPanelBody));
        // The UI shows through the dimmed backdrop, much darker.
        const auto corner = At({20, 20});
        EXPECT_FALSE(Near(corner, kUiPanel, 40)) << Describe(corner);
        EXPECT_LT(corner[0], kUiPanel.R8() / 2) << Describe(corner);
        EXPECT_GT(WhiteIn(kLineTop, kLineBottom), 100) << "the countdown line is written";
        if (c.closeFace)
            EXPECT_TRUE(Near(At(kCloseFace), *c.closeFace)) << Describe(At(kCloseFace));
        else
            EXPECT_TRUE(Near(At(kCloseFace), kAdPanel)) << "no close button yet";
        if (ads_.IsShowingRewardedVideo()) ads_.AbandonVideoNow();
        if (ads_.IsShowingInterstitial()) ads_.CloseInterstitialNow();
    }
}

TEST_P(AdvertOverlay, TheBannerIsAStripAlongTheBottomAndLeavesTheRestAlone) {
    ads_.ShowBanner();
    Draw();
    EXPECT_TRUE(Near(At({20, kCanvasHeight - L::kBannerHeight / 2}), kAdPanel));
    EXPECT_TRUE(Near(At({540, kCanvasHeight - L::kBannerHeight - 10}), kUiPanel));
    EXPECT_TRUE(Near(At({540, 900}), kUiPanel));
    ads_.HideBanner();
    Draw();
    EXPECT_TRUE(Near(At({20, kCanvasHeight - L::kBannerHeight / 2}), kUiPanel));
}

// The phone-sized window and the full-size canvas.
INSTANTIATE_TEST_SUITE_P(Sizes, AdvertOverlay,
                         ::testing::Values(Vec2{540, 960}, Vec2{1080, 1920}, Vec2{800, 960}),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace engine

#pragma once
// The screens the desktop advert stand-in draws: a full-screen "sponsored break" (dimmed
// background, panel, title, countdown line and bar, close button) and the banner strip along
// the bottom of the canvas (screens that show it keep their controls above kBannerHeight).
// Layout is in canvas units (kCanvasWidth x kCanvasHeight, origin top-left, y down); the rects
// are public so input code and tests can aim at the close button.

#include <string>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"

namespace engine {

struct AdOverlayLayout {
    // Above every named sorting layer, so the advert covers the whole game and its UI.
    static constexpr int kSortingLayer = 1000;

    static constexpr Vec2 kPanelCenter{540, 900};
    static constexpr Vec2 kPanelSize{880, 760};
    static constexpr Vec2 kCloseCenter{540, 1150};
    static constexpr Vec2 kCloseSize{420, 140};
    static constexpr float kBannerHeight = 150;

    static bool InCloseButton(Vec2 p) { return Inside(p, kCloseCenter, kCloseSize); }
    static bool InBanner(Vec2 p) {
        return p.x >= 0 && p.x <= kCanvasWidth && p.y >= kCanvasHeight - kBannerHeight &&
               p.y <= kCanvasHeight;
    }

  private:
    static bool Inside(Vec2 p, Vec2 center, Vec2 size) {
        return p.x >= center.x - size.x / 2 && p.x <= center.x + size.x / 2 &&
               p.y >= center.y - size.y / 2 && p.y <= center.y + size.y / 2;
    }
};

struct AdScreen {
    std::string title;
    std::string line;  // the countdown or the "reward earned" line
    // Share of the countdown gone by, in [0, 1], drawn as a filling bar; negative: no bar.
    float progress = -1;
    bool closeVisible = true;
    bool closeHighlighted = false;  // "go" colour once the reward is earned
    std::string closeLabel = "Close";
};

// The overlay's colours. The defaults are plain greys; a game gives its own look through
// DesktopAdServiceDef::style.
struct AdOverlayStyle {
    Color dim{0, 0, 0, 0.72f};  // over the game behind the advert
    Color panel{0.2f, 0.2f, 0.2f, 1};
    Color panelBorder{1, 1, 1, 0.08f};
    Color button{0.4f, 0.4f, 0.4f, 1};        // close button while the countdown runs
    Color buttonEarned{0.3f, 0.6f, 0.3f, 1};  // close button and bar once the reward is earned
    Color accent{0.8f, 0.6f, 0.2f, 1};        // the countdown bar and the banner's tag
    Color text{1, 1, 1, 1};
    Color track{0, 0, 0, 0.35f};  // behind the countdown bar
};

void DrawAdScreen(DrawList& canvas, const AdScreen& screen, const AdOverlayStyle& style = {});
void DrawAdBanner(DrawList& canvas, const AdOverlayStyle& style = {});

}  // namespace engine

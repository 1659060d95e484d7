/*
 * Turns the state of an advert into boxes and texts on a draw list, all in one sorting layer above
 * the game. Nothing is kept between calls, so the caller passes the whole state each time. Within
 * the layer the order value does the stacking: on the full screen the dimmer is 0, the panel 1,
 * texts and bar track 2, the bar fill 3, and the close button 4 to 6.
 */
#include "engine/services/ad_overlay.h"

#include <algorithm>

namespace engine {
namespace {

using L = AdOverlayLayout;

constexpr Vec2 kBarSize{640, 28};

DrawShape Box(Vec2 center, Vec2 size, float radius, Color fill, int order) {
    DrawShape s;
    s.kind = ShapeKind::RoundedRect;
    s.center = center;
    s.size = size;
    s.radius = radius;
    s.fill = fill;
    s.sortingLayer = L::kSortingLayer;
    s.order = order;
    return s;
}

// The UI pass gives every text the house drop shadow.
void Label(DrawList& canvas, const std::string& text, Vec2 at, float size, Color color, int order) {
    DrawText t;
    t.text = text;
    t.position = at;
    t.size = size;
    t.color = color;
    t.sortingLayer = L::kSortingLayer;
    t.order = order;
    canvas.Add(std::move(t));
}

}  // namespace

void DrawAdScreen(DrawList& canvas, const AdScreen& screen, const AdOverlayStyle& style) {
    canvas.Add(
        Box({kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight}, 0, style.dim, 0));
    DrawShape panel = Box(L::kPanelCenter, L::kPanelSize, 24, style.panel, 1);
    panel.outline = style.panelBorder;
    panel.outlineWidth = 6;
    canvas.Add(std::move(panel));
    Label(canvas, screen.title, {L::kPanelCenter.x, L::kPanelCenter.y - 230}, 84, style.text, 2);
    Label(canvas, screen.line, {L::kPanelCenter.x, L::kPanelCenter.y - 20}, 64, style.text, 2);
    // At 0 the empty track is drawn without a fill; only a negative value leaves out the bar.
    if (screen.progress >= 0) {
        const Vec2 at{L::kPanelCenter.x, L::kPanelCenter.y + 70};
        canvas.Add(Box(at, kBarSize, kBarSize.y / 2, style.track, 2));
        const float done = std::min(screen.progress, 1.0f);
        if (done > 0) {
            // Grows from the left; never narrower than its own rounded ends.
            const float w = std::max(kBarSize.x * done, kBarSize.y);
            // Box takes a centre, so half the width is added to the track's left edge. At half
            // progress the width is 320 and the centre 540 - 320 + 160 = 380, filling 220 to 540.
            // At 0.01 the width is raised from 6.4 to 28.
            canvas.Add(Box({at.x - kBarSize.x / 2 + w / 2, at.y}, {w, kBarSize.y}, kBarSize.y / 2,
                           screen.closeHighlighted ? style.buttonEarned : style.accent, 3));
        }
    }
    if (!screen.closeVisible) return;
    // Raised button: a darker base under the face.
    Color face = screen.closeHighlighted ? style.buttonEarned : style.button;
    // y points down, so the offset of 10 leaves the base showing below the face.
    canvas.Add(Box(L::kCloseCenter + Vec2{0, 10}, L::kCloseSize, 28,
                   Color::Lerp(face, Color(0, 0, 0, 1), 0.35f), 4));
    canvas.Add(Box(L::kCloseCenter, L::kCloseSize, 28, face, 5));
    Label(canvas, screen.closeLabel, L::kCloseCenter, 60, style.text, 6);
}

void DrawAdBanner(DrawList& canvas, const AdOverlayStyle& style) {
    // Half the banner height above the bottom edge, so the strip covers the same area that
    // InBanner tests.
    const Vec2 center{kCanvasWidth / 2, kCanvasHeight - L::kBannerHeight / 2};
    DrawShape strip = Box(center, {kCanvasWidth, L::kBannerHeight}, 0, style.panel, 0);
    strip.outline = style.panelBorder;
    strip.outlineWidth = 4;
    canvas.Add(std::move(strip));
    // An "AD" tag, as real banners carry, so the strip reads as an advert, not a HUD bar.
    const Vec2 tag{90, center.y};
    canvas.Add(Box(tag, {110, 64}, 14, style.accent, 1));
    Label(canvas, "AD", tag, 40, style.text, 2);
    Label(canvas, "Sponsored", center, 52, style.text, 1);
}

}  // namespace engine

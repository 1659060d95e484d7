#include "engine/services/ad_overlay.h"

namespace engine {
namespace {

using L = AdOverlayLayout;

constexpr Color kDim = Color(0, 0, 0, 0.72f);
constexpr Color kPanel = Color::FromHex(0x2B3650);
constexpr Color kPanelBorder = Color(1, 1, 1, 0.08f);
constexpr Color kNeutral = Color::FromHex(0x4A78D0);
constexpr Color kGo = Color::FromHex(0x46C35A);
constexpr Color kText = Color::FromHex(0xFFFFFF);
constexpr Color kTextShadow = Color(0, 0, 0, 0.4f);
constexpr Vec2 kShadowOffset{0, 4};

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

// Text with the house drop shadow underneath.
void Label(DrawList& canvas, const std::string& text, Vec2 at, float size, int order) {
    DrawText shadow;
    shadow.text = text;
    shadow.position = at + kShadowOffset;
    shadow.size = size;
    shadow.color = kTextShadow;
    shadow.sortingLayer = L::kSortingLayer;
    shadow.order = order;
    canvas.Add(shadow);
    DrawText t = shadow;
    t.position = at;
    t.color = kText;
    t.order = order + 1;
    canvas.Add(std::move(t));
}

}  // namespace

void DrawAdScreen(DrawList& canvas, const AdScreen& screen) {
    canvas.Add(Box({L::kCanvasWidth / 2, L::kCanvasHeight / 2}, {L::kCanvasWidth, L::kCanvasHeight},
                   0, kDim, 0));
    DrawShape panel = Box(L::kPanelCenter, L::kPanelSize, 24, kPanel, 1);
    panel.outline = kPanelBorder;
    panel.outlineWidth = 6;
    canvas.Add(std::move(panel));
    Label(canvas, screen.title, {L::kPanelCenter.x, L::kPanelCenter.y - 230}, 84, 2);
    Label(canvas, screen.line, {L::kPanelCenter.x, L::kPanelCenter.y - 20}, 64, 2);
    if (!screen.closeVisible) return;
    // Raised button: a darker base under the face.
    Color face = screen.closeHighlighted ? kGo : kNeutral;
    canvas.Add(Box(L::kCloseCenter + Vec2{0, 10}, L::kCloseSize, 28,
                   Color::Lerp(face, Color(0, 0, 0, 1), 0.35f), 4));
    canvas.Add(Box(L::kCloseCenter, L::kCloseSize, 28, face, 5));
    Label(canvas, screen.closeLabel, L::kCloseCenter, 60, 6);
}

void DrawAdBanner(DrawList& canvas) {
    const Vec2 center{L::kCanvasWidth / 2, L::kCanvasHeight - L::kBannerHeight / 2};
    DrawShape strip = Box(center, {L::kCanvasWidth, L::kBannerHeight}, 0, kPanel, 0);
    strip.outline = kPanelBorder;
    strip.outlineWidth = 4;
    canvas.Add(std::move(strip));
    Label(canvas, "Sponsored", center, 52, 1);
}

}  // namespace engine

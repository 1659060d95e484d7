/*
 * Lays out the tour's ring, hand, label and darkening frame from one control's rectangle on the
 * canvas. PlaceTutPointer computes every position afresh from that rectangle and keeps nothing
 * between calls, so it can run each frame. The small helpers write a size or position only when it
 * differs from the current one, which keeps a still screen free of layout changes. A part that is
 * not set is skipped without affecting the others.
 */
#include "game/adventure_ui/tut_pointer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

engine::RectTransform* RectOf(const engine::Handle<engine::Object>& part) {
    engine::Object* o = part.Get();
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// Moves only when the value changes: each layout change makes the next tap collect the UI
// afresh.
void PlacePivot(engine::RectTransform& rect, engine::Vec2 at) {
    const engine::Vec2 now = rect.PivotCanvasPosition();
    if (std::abs(now.x - at.x) > 0.01f || std::abs(now.y - at.y) > 0.01f)
        rect.SetPivotCanvasPosition(at);
}

// Uses the same 0.01 tolerance as PlacePivot, so rounding in the stored size does not count as a
// change on every frame.
void SizeTo(engine::RectTransform& rect, engine::Vec2 size) {
    const engine::Vec2 now = rect.SizeDelta();
    if (std::abs(now.x - size.x) > 0.01f || std::abs(now.y - size.y) > 0.01f)
        rect.SetSizeDelta(size);
}

// One piece of the darkening frame covering the canvas rectangle (x, y top-left, y down).
void PlaceFramePiece(engine::Object& piece, float x, float y, float w, float h) {
    auto* rect = piece.GetComponent<engine::RectTransform>();
    if (!rect) return;
    // With both anchors on one point the size delta is the piece's full size, and the centred
    // pivot lets it be placed by its middle. Both must be set before the size and position below.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rect->Pivot().x != 0.5f || rect->Pivot().y != 0.5f) rect->SetPivot({0.5f, 0.5f});
    // A control reaching past the canvas's edge gives a negative width or height; the piece then
    // shrinks to nothing on that side.
    SizeTo(*rect, {std::max(w, 0.0f), std::max(h, 0.0f)});
    PlacePivot(*rect, {x + w / 2, y + h / 2});
}

}  // namespace

bool PlaceTutPointer(const TutPointerParts& parts, const engine::Object& control,
                     const TutPointerLook& look, float labelLift) {
    const auto* target = control.GetComponent<engine::RectTransform>();
    // Returns before any part is touched, so the parts keep their last places.
    if (!target) return false;
    const engine::Rect box = target->CanvasRect();
    const engine::Vec2 center{box.x + box.w / 2, box.y + box.h / 2};

    if (engine::RectTransform* ring = RectOf(parts.ring)) {
        // Divided by the scale because the ring is drawn enlarged: a control 300 wide gives (300 +
        // 40) / 1.7 = 200, drawn 340 wide, which is 20 past the control on either side.
        SizeTo(*ring, {(box.w + TutPointerLook::kRingMargin) / TutPointerLook::kRingScale,
                       (box.h + TutPointerLook::kRingMargin) / TutPointerLook::kRingScale});
        engine::Transform& t = ring->GetObject().GetTransform();
        if (t.LocalScale().x != TutPointerLook::kRingScale ||
            t.LocalScale().y != TutPointerLook::kRingScale)
            t.SetLocalScale(engine::Vec2{TutPointerLook::kRingScale, TutPointerLook::kRingScale});
        PlacePivot(*ring, center);
    }
    if (engine::RectTransform* hand = RectOf(parts.hand)) {
        // World y points up, canvas y down.
        PlacePivot(*hand, {center.x + TutPointerLook::kHandOffset.x * look.unitsPerWorldUnit,
                           center.y - TutPointerLook::kHandOffset.y * look.unitsPerWorldUnit});
    }
    const float ringHalfHeight = (box.h + TutPointerLook::kRingMargin) / 2;
    if (engine::RectTransform* label = RectOf(parts.label)) {
        const engine::Vec2 size = label->Size();
        const bool lowerHalf = center.y > engine::kCanvasHeight / 2;
        // For a control 100 high and a label 60 high with a lift of 40: 70 + 80 + 40 + 30 = 220
        // from centre to centre. A control exactly at mid-height counts as upper, with its label
        // below.
        const float offset = ringHalfHeight + TutPointerLook::kLabelGap + labelLift + size.y / 2;
        const float y = lowerHalf ? center.y - offset : center.y + offset;
        // A margin from the canvas's edges, unless the label is wider than that leaves.
        const float halfWidth =
            std::min(size.x / 2 + TutPointerLook::kLabelEdge, engine::kCanvasWidth / 2);
        // The cap on halfWidth keeps the lower bound from passing the upper one, which std::clamp
        // requires. A label 200 wide on a control at x 50 moves to 124, its left edge 24 from the
        // side; one too wide for the margins is centred.
        const float x = std::clamp(center.x, halfWidth, engine::kCanvasWidth - halfWidth);
        PlacePivot(*label, {x, y});
    }
    if (engine::Object* frame = parts.frame.Get()) {
        const std::vector<engine::Object*>& children = frame->Children();
        // A frame with fewer than four children is left as it is; children past the fourth are not
        // moved.
        if (children.size() >= 4) {
            const float m = TutPointerLook::kRingMargin / 2;
            const float left = box.x - m, top = box.y - m;
            const float right = box.x + box.w + m, bottom = box.y + box.h + m;
            const float W = engine::kCanvasWidth, H = engine::kCanvasHeight;
            // The top and bottom pieces span the full width and the side pieces fill only the
            // height between them, so no two overlap and darken a corner twice.
            PlaceFramePiece(*children[0], 0, 0, W, top);
            PlaceFramePiece(*children[1], 0, bottom, W, H - bottom);
            PlaceFramePiece(*children[2], 0, top, left, bottom - top);
            PlaceFramePiece(*children[3], right, top, W - right, bottom - top);
        }
    }
    return true;
}

}  // namespace game

#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_world.h"

namespace engine {

bool UiFrame::Contains(Vec2 canvasPoint) const {
    UiAffine inverse;
    if (!toCanvas.Inverse(inverse)) return false;
    Vec2 local = inverse.Apply(canvasPoint);
    // A small tolerance so a point on an edge computed through the forward map counts.
    constexpr float kEps = 1e-3f;
    return local.x >= rectMin.x - kEps && local.x <= rectMin.x + size.x + kEps &&
           local.y >= rectMin.y - kEps && local.y <= rectMin.y + size.y + kEps;
}

Rect UiFrame::Bounds() const {
    Vec2 corners[4] = {toCanvas.Apply(rectMin), toCanvas.Apply(rectMin + Vec2{size.x, 0}),
                       toCanvas.Apply(rectMin + size), toCanvas.Apply(rectMin + Vec2{0, size.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::AnchoredPosition() const {
    return GetTransform().LocalPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    GetTransform().SetLocalPosition(p);
}

void RectTransform::SetAnchoredPositionX(float x) {
    SetAnchoredPosition({x, AnchoredPosition().y});
}

void RectTransform::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({AnchoredPosition().x, y});
}

UiFrame RectTransform::CanvasFrame() const {
    return ComputeFrame(GetObject());
}

Vec2 RectTransform::PivotCanvasPosition() const {
    return CanvasFrame().toCanvas.origin;
}

bool RectTransform::SetPivotCanvasPosition(Vec2 canvasPoint) {
    const Object* parent = GetObject().Parent();
    const UiFrame parentFrame = parent ? ComputeFrame(*parent) : RootCanvasFrame();
    UiAffine toParent;
    if (!parentFrame.toCanvas.Inverse(toParent)) return false;
    // The anchored position is the pivot's offset from its place in the anchor box, in the
    // parent's layout space: move it by the gap between where the pivot is and where it goes.
    const Vec2 current = toParent.Apply(CanvasFrame().toCanvas.origin);
    const Vec2 wanted = toParent.Apply(canvasPoint);
    SetAnchoredPosition(AnchoredPosition() + (wanted - current));
    return true;
}

Rect RectTransform::WorldRect(const Camera2D& camera, const Rect& viewRect) const {
    const UiFrame f = CanvasFrame();
    const Vec2 corners[4] = {f.rectMin, f.rectMin + Vec2{f.size.x, 0}, f.rectMin + f.size,
                             f.rectMin + Vec2{0, f.size.y}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : corners) {
        Vec2 w = CanvasToWorld(f.toCanvas.Apply(c), camera, viewRect);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiFrame RootCanvasFrame() {
    // Layout space is y up with its origin at the canvas's bottom-left corner; canvas units are
    // y down from the top-left corner.
    UiFrame root;
    root.toCanvas = {{1, 0}, {0, -1}, {0, kCanvasHeight}};
    root.rectMin = {0, 0};
    root.size = {kCanvasWidth, kCanvasHeight};
    return root;
}

UiFrame ChildFrame(const UiFrame& parent, const Object& child) {
    return ChildFrame(parent, child, child.GetComponent<RectTransform>());
}

UiFrame ChildFrame(const UiFrame& parent, const Object& child, const RectTransform* rt) {
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (rt) {
        anchorMin = rt->AnchorMin();
        anchorMax = rt->AnchorMax();
        pivot = rt->Pivot();
        sizeDelta = rt->SizeDelta();
    }
    const Transform& t = child.GetTransform();
    Vec2 boxMin{parent.rectMin.x + anchorMin.x * parent.size.x,
                parent.rectMin.y + anchorMin.y * parent.size.y};
    Vec2 boxSize{(anchorMax.x - anchorMin.x) * parent.size.x,
                 (anchorMax.y - anchorMin.y) * parent.size.y};
    Vec2 pivotPoint{boxMin.x + boxSize.x * pivot.x, boxMin.y + boxSize.y * pivot.y};
    pivotPoint += t.LocalPosition().xy();

    UiFrame frame;
    frame.size = boxSize + sizeDelta;
    frame.rectMin = {-frame.size.x * pivot.x, -frame.size.y * pivot.y};
    frame.toCanvas =
        parent.toCanvas.Then(UiAffine::TRS(pivotPoint, t.LocalRotation(), t.LocalScale()));
    return frame;
}

UiFrame ComputeFrame(const Object& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && canvas->IsRootCanvas()) return RootCanvasFrame();
    const Object* parent = object.Parent();
    if (!parent) {
        // Not on any canvas: place it against the reference canvas so it still has a frame.
        return ChildFrame(RootCanvasFrame(), object);
    }
    return ChildFrame(ComputeFrame(*parent), object);
}

}  // namespace engine

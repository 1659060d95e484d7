#pragma once
// Where a UI element sits: anchors in its parent's rectangle, a pivot, a size and a position.
//
// Layout space is y UP, as everywhere else in the scene: anchor (0, 0) is the parent's
// bottom-left corner, (1, 1) its top-right, and a positive y moves an element up. The element's
// anchored position is its Transform's local position (x, y), so moving, scaling or rotating
// the Transform — by code or by a tween — moves, scales or rotates the element about its pivot.
//
// For a parent rectangle P (in the parent's local space):
//   anchor box  A = [P.min + anchorMin * P.size, P.min + anchorMax * P.size]
//   size        = A.size + sizeDelta
//   pivot point = A.min + A.size * pivot + anchoredPosition    (in the parent's space)
//   local rect  = [-size * pivot, size * (1 - pivot)]          (around the pivot)
//
// The root of the chain is the root Canvas, which always covers the reference canvas
// (1080 x 1920) whatever its own RectTransform says. An object inside a canvas without a
// RectTransform is laid out as if it stretched over its parent (anchors 0..1, no size delta):
// a plain grouping object.
//
// Results in canvas units (CanvasRect, CanvasFrame) use the renderer's UI convention: origin at
// the canvas's top-left corner, y DOWN.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_affine.h"

namespace engine {

class Camera2D;
class Object;

// An element's placement in canvas units (y down): local point -> canvas point, and the
// element's rectangle in its local space (origin at the pivot, y up).
struct UiFrame {
    UiAffine toCanvas;
    Vec2 rectMin;
    Vec2 size;

    Vec2 Center() const { return toCanvas.Apply(rectMin + size * 0.5f); }
    // True when `canvasPoint` lies inside the (possibly rotated) rectangle; false for a
    // degenerate (zero-scale) element.
    bool Contains(Vec2 canvasPoint) const;
    // Axis-aligned bounds in canvas units; x, y is the top-left corner.
    Rect Bounds() const;
};

class RectTransform : public Component {
  public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    // Each setter moves the scene stamp (object.h): the layout is part of the scene's shape.
    void SetAnchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }
    void SetAnchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
        MarkSceneChanged();
    }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) {
        pivot_ = p;
        MarkSceneChanged();
    }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s) {
        sizeDelta_ = s;
        MarkSceneChanged();
    }

    // The Transform's local (x, y); setting keeps the local z.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);

    // The element's actual size once its anchors are resolved against the parent.
    Vec2 Size() const { return CanvasFrame().size; }
    UiFrame CanvasFrame() const;
    Rect CanvasRect() const { return CanvasFrame().Bounds(); }
    Vec2 CanvasCenter() const { return CanvasFrame().Center(); }
    bool ContainsCanvasPoint(Vec2 canvasPoint) const { return CanvasFrame().Contains(canvasPoint); }

    // Where the pivot is, in canvas units (y down).
    Vec2 PivotCanvasPosition() const;
    // Moves the element (its anchored position) so that its pivot lands on `canvasPoint`;
    // false (nothing moved) when a parent is scaled to zero.
    bool SetPivotCanvasPosition(Vec2 canvasPoint);
    // The element's rectangle in the world seen by `camera` drawing into `viewRect` of the
    // canvas (see canvas_world.h): axis-aligned bounds, x, y the lower-left corner.
    Rect WorldRect(const Camera2D& camera, const Rect& viewRect) const;

  private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

// The frame of the reference canvas itself.
UiFrame RootCanvasFrame();
// The frame of `child` inside a parent whose frame is `parent` (uses the child's
// RectTransform, or the stretch rule above when it has none).
UiFrame ChildFrame(const UiFrame& parent, const Object& child);
// The same with the child's RectTransform already found (null: none).
UiFrame ChildFrame(const UiFrame& parent, const Object& child, const RectTransform* rect);
// The frame of any object, computed through its parents up to the root canvas (or up to the
// top of its hierarchy when no canvas holds it).
UiFrame ComputeFrame(const Object& object);

}  // namespace engine

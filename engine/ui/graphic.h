#pragma once
// Something a UI element draws: the common part of images and texts. A graphic draws while its
// object is active in the hierarchy, it is enabled and it sits inside a canvas; with
// `raycastTarget` it also takes taps over its element's rectangle (and so blocks whatever lies
// below it, a mask included). Switching either moves the scene stamp (object.h); a subclass
// whose HitTest reads its own settings reads them at the tap, so they need not.
//
// Its colour is a ColorTarget, so colour and fade tweens work on any graphic:
//   tweens.Fade(*text, 0, 1);  // stops by itself once the text's object is destroyed

#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"
#include "engine/tween/color_target.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Size a text takes at an em height of `size`, in the unit of `size` (the renderer's measure).
using TextMeasure = std::function<Vec2(std::string_view text, float size)>;

// How one graphic is drawn this frame (filled in by the UI system).
struct GraphicDrawParams {
    int sortingLayer = 0;
    int order = 0;
    float alpha = 1;                       // multiplies the graphic's own alpha
    const TextMeasure* measure = nullptr;  // null or empty: texts estimate their height
};

class Graphic : public Component, public ColorTarget {
  public:
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) {
        enabled_ = enabled;
        MarkSceneChanged();
    }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) {
        raycastTarget_ = on;
        MarkSceneChanged();
    }

    // Appends this graphic's shapes or texts, in canvas units, for an element placed at
    // `frame`.
    virtual void Emit(DrawList& out, const UiFrame& frame,
                      const GraphicDrawParams& params) const = 0;
    // True when a tap at `canvasPoint` lands on this graphic placed at `frame`: inside the
    // element's rectangle.
    virtual bool HitTest(const UiFrame& frame, Vec2 canvasPoint) const {
        return frame.Contains(canvasPoint);
    }

  protected:
    Color color_{1, 1, 1, 1};
    bool enabled_ = true;
    bool raycastTarget_ = true;
};

}  // namespace engine

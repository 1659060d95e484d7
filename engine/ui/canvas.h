#pragma once
// The root of a screen: every UI element is laid out inside a Canvas, drawn in the UI pass
// (over the world) and hit by taps before the world is.
//
// A root canvas (one with no Canvas above it) always covers the reference canvas of
// kCanvasWidth x kCanvasHeight canvas units, whatever the screen: CanvasLayout
// (engine/canvas_geometry/canvas_layout.h) scales that rectangle uniformly onto the screen. A
// canvas nested inside another is laid out like any element (its RectTransform) and, unless it
// overrides sorting, draws as part of its parent canvas in hierarchy order.
//
// Sorting: canvases that sort on their own (root canvases, and nested ones with
// OverrideSorting) draw by (sorting layer, sorting order); within one, elements draw in
// hierarchy order (parents before children, siblings in order), later ones on top. A nested
// canvas that stops overriding goes back to its parent canvas's sorting.
//
// Taps: the graphics of a canvas take taps only while that canvas's object carries an
// enabled ClickReceiver (click_receiver.h), so a canvas lifted above a mask can be made the
// one thing the player can press.

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

// The sorting layers a canvas may name (values from engine/render/sorting_layers.h).
enum class UiSortingLayer { Background, Default, Foreground, B };

class Canvas : public Component {
  public:
    // Sorting orders are kept in this range (values outside are clamped, with a log line).
    static constexpr int kMinSortingOrder = -32768;
    static constexpr int kMaxSortingOrder = 32767;

    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);

    // The layer this canvas names (used when it sorts on its own): "Default" unless set.
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    int SortingLayerValue() const { return sortingLayerValue_; }
    // Accepts "Background", "Default", "Foreground" and "b"; any other name is logged and
    // ignored (false).
    bool SetSortingLayerName(std::string_view name);
    void SetSortingLayer(UiSortingLayer layer);

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // No Canvas on any ancestor.
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // The nearest Canvas on an ancestor, or null.
    Canvas* ParentCanvas() const;
    // The canvas whose layer and order this one draws with: itself when it is a root or
    // overrides sorting, otherwise its parent's sorting canvas.
    const Canvas& SortingCanvas() const;
    bool SortsOnItsOwn() const { return overrideSorting_ || IsRootCanvas(); }
    int EffectiveSortingLayer() const { return SortingCanvas().sortingLayerValue_; }
    int EffectiveSortingOrder() const { return SortingCanvas().sortingOrder_; }

  private:
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = 0;
    int sortingOrder_ = 0;
};

// The nearest Canvas on `object` or above it, or null.
Canvas* CanvasOf(const Object& object);

}  // namespace engine

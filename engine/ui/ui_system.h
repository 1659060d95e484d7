#pragma once
// The UI of one World: draws every canvas into the UI pass, answers which element a tap at a
// canvas point lands on, and holds the keyboard focus. Make one per World after the world (the
// world must outlive it); it registers itself as the World's UiSystem service and unregisters
// when destroyed.
//
// Drawing order: canvases that sort on their own are ordered by (sorting layer, sorting
// order), ties in hierarchy order; inside each, graphics in hierarchy order. Draw() gives
// every graphic its own DrawList order, so a later element always covers an earlier one,
// shapes and texts alike. Hit order is the reverse: the topmost graphic that is a raycast
// target, on a canvas with an enabled ClickReceiver, and whose rectangle holds the point.
//
// Hit tests reuse the elements collected last (by Draw or an earlier hit test) while the world is
// in the same frame and the scene stamp (object.h) has not moved since: a tap handler that
// hides, moves, adds or re-sorts anything makes the next hit test collect afresh.
//
// The focused text input shows a caret after its text, blinking every kCaretBlinkSeconds of
// real time from the moment it took the focus or its text last changed.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/draw/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Object;
class TextInput;
class UiKindTable;
class World;

// One graphic that draws this frame.
struct UiElement {
    const Graphic* graphic = nullptr;
    UiFrame frame;
    int sortingLayer = 0;
    int sortingOrder = 0;  // of the canvas it sorts with
    float alpha = 1;       // from disabled controls above it
    bool receivesTaps = false;
    Object* canvasRoot = nullptr;  // the object of its root canvas
};

struct UiHit {
    Handle<Object> object;      // the graphic's object
    Handle<Object> canvasRoot;  // the object of the root canvas it is drawn on
    Vec2 canvasPoint;
};

class UiSystem {
  public:
    // Each canvas's items take orders sortingOrder * kOrderSlots + n (n < kOrderSlots).
    static constexpr int kOrderSlots = 32768;
    static constexpr double kCaretBlinkSeconds = 0.5;
    static constexpr float kCaretWidth = 4;  // canvas units

    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The world's UiSystem service, or null.
    static UiSystem* Of(World& world);

    // Every graphic that draws now, bottom first (always collected afresh).
    std::vector<UiElement> CollectElements() const;
    // Appends the UI in canvas units (1080 x 1920, y down), ready for the renderer's UI pass.
    void Draw(DrawList& out) const;
    // The topmost element a tap at `canvasPoint` lands on, if any.
    std::optional<UiHit> Raycast(Vec2 canvasPoint) const;

    // The focused text input, or null.
    TextInput* Focused() const { return focused_.Get(); }
    // Drops the focus, ending the focused input's edit (its end-edit handlers run).
    void ClearFocus();

    // How texts are measured for vertical alignment (the renderer's MeasureText). Without one
    // text heights are estimated from the font size.
    void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
    const TextMeasure& Measure() const { return measure_; }

    World& GetWorld() const { return world_; }

  private:
    friend class TextInput;
    void SetFocus(TextInput* input);
    // Collects into elements_ and notes when.
    void Collect() const;

    World& world_;
    std::unique_ptr<UiKindTable> kinds_;  // what each component class is to the UI
    // The elements collected last, and the frame and scene stamp they were collected at.
    mutable std::vector<UiElement> elements_;
    mutable uint64_t collectedFrame_ = 0;
    mutable uint64_t collectedStamp_ = 0;
    mutable bool collected_ = false;
    Handle<TextInput> focused_;
    double focusedAt_ = 0;
    TextMeasure measure_;
};

}  // namespace engine

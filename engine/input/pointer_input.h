#pragma once
// Pointer input of one World: presses, releases, clicks and drags delivered to the behaviours
// of the object under the pointer (Behaviour::OnPointerDown, OnPointerUp, OnPointerClick,
// OnBeginDrag, OnDrag, OnEndDrag), and typed text and keys for the focused text input.
//
// Make one per World after the world (and after its UiSystem and PhysicsWorld, when it has
// them); it adds itself as a system and registers as the PointerInput service, and undoes both
// when destroyed. Events pushed to Queue() are delivered in the World's PreUpdate, in order.
//
// What a press lands on, first match wins:
//   1. the advertising service (AdService::TapAt): a full-screen advert takes every tap, and
//      the whole gesture with it;
//   2. the UI (UiSystem::Raycast): the topmost graphic that takes taps;
//   3. the world, through the views (cameras) in SetViews, the last view first:
//      a. the shapes under the point (colliders, triggers included, and tap areas,
//         tap_area.h): the topmost by the sort key (higher sorting layer, then order), then
//         by z (smaller z is nearer the viewer), then one whose object takes pointer events,
//         then the object made last; taken when its receiver acts on pointer events
//         (Behaviour::TakesPointerEvents);
//      b. otherwise a finger's reach: the shapes within `tapRadius` canvas units whose
//         receivers act on pointer events, the nearest shape first (then the topmost): the
//         first whose nearest point lies on the view and is covered neither by a UI element
//         nor by another piece's collider drawn above it;
//      c. otherwise the topmost shape of (a), if any.
// The hit picks the receiving object by pointer_receiver.h. A hit with no receiver still
// blocks what lies below it.
//
// A gesture (per pointer id):
//   press      OnPointerDown on the receiver; a press that does not land on the focused text
//              input ends its edit first
//   move       once the pointer has moved more than `dragThreshold` canvas units from the
//              press: OnBeginDrag, then OnDrag on every move (delta in screen pixels since the
//              previous drag event); all to the press's receiver
//   release    OnPointerUp on the press's receiver, wherever the release is; then
//              OnPointerClick if there was no drag and the release lands on the same receiver;
//              then OnEndDrag if there was a drag
//   cancel     as a release but never a click (also done for every pointer when the app is
//              paused)
// Receivers destroyed or deactivated in between get nothing further. Callbacks go to enabled
// behaviours that have woken, on active objects; one that throws is logged and the others
// still run. PointerEvent::worldPosition is in canvas units for a UI receiver and in world
// units (through the press's view) for a world one.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/camera/camera2d.h"
#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/input/input_queue.h"
#include "engine/ui/canvas.h"

namespace engine {

class Behaviour;
class Object;
class World;

// One camera's part of the screen for world hits.
struct PointerView {
    // Position, offset and orthographic size are used; the viewport is replaced by the screen
    // pixels of `canvasRect`, as the renderer does with its world views.
    Camera2D camera;
    Rect canvasRect{0, 0, kCanvasWidth, kCanvasHeight};  // top-left, y down
    uint32_t layerMask = 0xFFFFFFFFu;
};

// How world objects stack for taps (from their renderers); higher is on top.
struct WorldSortKey {
    int sortingLayer = 0;
    int order = 0;
};

enum class PointerLayer { None, Advert, Ui, World };

struct PointerHit {
    PointerLayer layer = PointerLayer::None;
    Handle<Object> object;  // the graphic's or the collider's object
    Handle<Object> target;  // the receiver (may be empty: the hit only blocks)
    Vec2 canvasPoint;
    Vec2 worldPoint;  // world hits only
    int view = -1;    // world hits only: index in Views()
};

struct PointerInputDef {
    int screenWidth = 540;
    int screenHeight = 960;
    float dragThreshold = 20;  // canvas units (10 pixels on the default window)
    // How far a tap reaches a world piece that takes taps: about half a fingertip on a phone
    // showing the 1080-unit canvas across its width.
    float tapRadius = 40;  // canvas units
    uint32_t worldLayerMask = 0xFFFFFFFFu;
};

class PointerInput : public System {
  public:
    using ViewSource = std::function<std::vector<PointerView>()>;
    using SortKeySource = std::function<WorldSortKey(const Object&)>;

    explicit PointerInput(World& world, PointerInputDef def = {});
    ~PointerInput() override;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    static PointerInput* Of(World& world);

    InputQueue& Queue() { return queue_; }

    // --- the screen ---
    void SetScreenSize(int width, int height) { fit_ = CanvasLayout(width, height); }
    const CanvasLayout& Fit() const { return fit_; }
    // A fixed list of views, or a source asked at every press and move (for cameras that
    // move). Index 0 is drawn first; later views are on top.
    void SetViews(std::vector<PointerView> views);
    void SetViewSource(ViewSource source) { viewSource_ = std::move(source); }
    std::vector<PointerView> Views() const;
    // The camera of `view` with its viewport on this screen.
    std::optional<Camera2D> ScreenCamera(size_t view) const;
    void SetWorldSortKey(SortKeySource source) { sortKey_ = std::move(source); }

    Vec2 ScreenToCanvas(Vec2 screen) const { return fit_.OutputToCanvas(screen); }
    Vec2 CanvasToScreen(Vec2 canvas) const { return fit_.CanvasToOutput(canvas); }
    std::optional<Vec2> WorldToScreen(Vec2 world, size_t view = 0) const;
    std::optional<Vec2> ScreenToWorld(Vec2 screen, size_t view = 0) const;

    // What a press at `screen` would land on in the UI or the world (adverts are not asked:
    // asking one is a tap on it).
    PointerHit HitTest(Vec2 screen) const;

    // Delivers every queued event now (PreUpdate does this each frame).
    void ProcessEvents();
    // Ends every gesture as a cancel.
    void CancelAll();
    bool IsPressed(int pointerId = 0) const { return gestures_.count(pointerId) > 0; }
    bool IsDragging(int pointerId = 0) const;

    void PreUpdate(World&) override { ProcessEvents(); }
    void OnApplicationPause(World&, bool paused) override {
        if (paused) CancelAll();
    }

  private:
    struct Gesture {
        bool advert = false;
        PointerLayer layer = PointerLayer::None;
        Handle<Object> target;
        int view = -1;
        Vec2 pressScreen;
        Vec2 lastDragScreen;
        Vec2 lastScreen;
        bool dragging = false;
    };

    void Press(int id, Vec2 screen);
    void Move(int id, Vec2 screen);
    void Release(int id, Vec2 screen, bool cancelled);
    void Key(const InputEvent& e);
    std::optional<PointerHit> WorldHit(Vec2 screen) const;
    PointerEvent MakeEvent(int id, const Gesture& g, Vec2 screen, Vec2 delta) const;
    void Deliver(const Handle<Object>& target, const char* callback,
                 void (Behaviour::*handler)(const PointerEvent&), const PointerEvent& e);

    World& world_;
    PointerInputDef def_;
    CanvasLayout fit_;
    InputQueue queue_;
    ViewSource viewSource_;
    SortKeySource sortKey_;
    std::map<int, Gesture> gestures_;
};

}  // namespace engine

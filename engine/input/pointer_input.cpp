/*
 * Turns queued pointer and key events into callbacks on the object a press landed on.
 * ProcessEvents passes events to Press, Move, Release or Key; Press runs the hit test and stores
 * the receiver in `gestures_` under the pointer id, and later moves and the release are sent to
 * that stored receiver. HitTest asks the UI first, then WorldHit, which ranks shapes view by view.
 * Callbacks run inside Deliver while an event is still being handled and may change `gestures_`,
 * so the gesture code works on copies or looks the entry up again.
 */
#include "engine/input/pointer_input.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/input/pointer_receiver.h"
#include "engine/input/tap_area.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/services/ad_service.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_system.h"

namespace engine {

PointerInput::PointerInput(World& world, PointerInputDef def)
    : world_(world), def_(def), fit_(def.screenWidth, def.screenHeight) {
    if (world_.GetServices().Get<PointerInput>())
        log::Error("PointerInput: the world already has one; the new one replaces it");
    world_.GetServices().Set<PointerInput>(this);
    world_.AddSystem(this);
}

PointerInput::~PointerInput() {
    world_.RemoveSystem(this);
    // The service is cleared only while it still points here, so destroying an instance that was
    // replaced leaves its successor registered.
    if (world_.GetServices().Get<PointerInput>() == this)
        world_.GetServices().Set<PointerInput>(nullptr);
}

PointerInput* PointerInput::Of(World& world) {
    return world.GetServices().Get<PointerInput>();
}

void PointerInput::SetViews(std::vector<PointerView> views) {
    // The list is kept inside the closure, so a fixed list and a live source are read the same way
    // by Views(), and whichever was set last wins.
    viewSource_ = [views = std::move(views)] { return views; };
}

std::vector<PointerView> PointerInput::Views() const {
    return viewSource_ ? viewSource_() : std::vector<PointerView>{};
}

std::optional<Camera2D> PointerInput::ScreenCamera(size_t view) const {
    const std::vector<PointerView> views = Views();
    if (view >= views.size()) return std::nullopt;
    Camera2D camera = views[view].camera;
    const Viewport r = fit_.CanvasRectToOutput(views[view].canvasRect);
    // Written as a negation so that a NaN size is rejected along with zero and negative ones; a
    // view without area has no usable mapping between screen and world.
    if (!(r.width > 0 && r.height > 0)) return std::nullopt;
    camera.SetViewport(r);
    return camera;
}

std::optional<Vec2> PointerInput::WorldToScreen(Vec2 world, size_t view) const {
    std::optional<Camera2D> camera = ScreenCamera(view);
    if (!camera) return std::nullopt;
    return camera->WorldToScreen(world);
}

std::optional<Vec2> PointerInput::ScreenToWorld(Vec2 screen, size_t view) const {
    std::optional<Camera2D> camera = ScreenCamera(view);
    if (!camera) return std::nullopt;
    return camera->ScreenToWorld(screen);
}

bool PointerInput::IsDragging(int pointerId) const {
    auto it = gestures_.find(pointerId);
    return it != gestures_.end() && it->second.dragging;
}

// ---------------------------------------------------------------- hits

PointerHit PointerInput::HitTest(Vec2 screen) const {
    const Vec2 canvas = fit_.OutputToCanvas(screen);
    if (UiSystem* ui = UiSystem::Of(world_)) {
        if (std::optional<UiHit> hit = ui->Raycast(canvas)) {
            PointerHit h;
            h.layer = PointerLayer::Ui;
            h.object = hit->object;
            // The climb to a receiver stops at the canvas root, so a behaviour above the canvas
            // does not receive taps on its graphics. With no receiver `target` stays empty, but
            // the hit is still returned and the world is not asked.
            if (Object* target = PointerReceiverOf(*hit->object, hit->canvasRoot.Get()))
                h.target = target->GetHandle();
            h.canvasPoint = canvas;
            return h;
        }
    }
    if (std::optional<PointerHit> hit = WorldHit(screen)) return *hit;
    PointerHit none;
    none.canvasPoint = canvas;
    return none;
}

namespace {

// One shape under or near the tap: a collider or a tap area.
struct Candidate {
    Object* object = nullptr;  // the shape's object
    Object* receiver = nullptr;
    WorldSortKey key;
    float z = 0;
    size_t created = 0;  // the object's place in the world's creation order
    float distance = 0;  // from the tap to the shape (0: on it)
    Vec2 reach;          // the shape's point nearest the tap
};

// True when `a` is drawn above `b` for taps.
bool Above(const Candidate& a, const Candidate& b) {
    if (a.key.sortingLayer != b.key.sortingLayer) return a.key.sortingLayer > b.key.sortingLayer;
    if (a.key.order != b.key.order) return a.key.order > b.key.order;
    if (a.z != b.z) return a.z < b.z;
    if ((a.receiver != nullptr) != (b.receiver != nullptr)) return a.receiver != nullptr;
    return a.created > b.created;
}

}  // namespace

// Walks the views from the top down and returns from the first that yields a hit. Within a view an
// exact hit that takes events wins, then a shape within reach, then whatever blocks the point;
// only a view with none of these lets the tap through to the next.
std::optional<PointerHit> PointerInput::WorldHit(Vec2 screen) const {
    PhysicsWorld* physics = world_.GetServices().Get<PhysicsWorld>();
    if (!physics) return std::nullopt;
    const std::vector<PointerView> views = Views();
    UiSystem* ui = UiSystem::Of(world_);
    std::vector<TapArea*> areas;
    bool areasFound = false;
    std::unordered_map<const Object*, size_t> creation;
    auto candidate = [&](Object& o, float distance, Vec2 reach) {
        // The creation order is gathered at the first candidate and reused for the rest of this
        // hit test, so a tap with no shapes near it never lists the world's objects.
        if (creation.empty()) {
            const std::vector<Object*> all = world_.Objects();
            for (size_t i = 0; i < all.size(); ++i) creation[all[i]] = i;
        }
        auto it = creation.find(&o);
        return Candidate{&o,
                         PointerReceiverOf(o),
                         sortKey_ ? sortKey_(o) : WorldSortKey{},
                         o.GetTransform().Position().z,
                         it != creation.end() ? it->second : 0,
                         distance,
                         reach};
    };

    // The test comes before the decrement, so two views are visited as 1 then 0, and an empty list
    // is skipped without the unsigned index wrapping into the body.
    for (size_t v = views.size(); v-- > 0;) {
        std::optional<Camera2D> camera = ScreenCamera(v);
        if (!camera) continue;
        const Viewport& vp = camera->GetViewport();
        auto onView = [&vp](Vec2 s) {
            // The left and top edges belong to the view and the right and bottom ones do not, so a
            // point on the border of two adjoining views falls in just one: a view at x 0 with
            // width 270 ends before 270, where its neighbour starts.
            return s.x >= vp.x && s.x < vp.x + vp.width && s.y >= vp.y && s.y < vp.y + vp.height;
        };
        if (!onView(screen)) continue;
        const Vec2 point = camera->ScreenToWorld(screen);
        // A layer must be allowed by both the view and the definition to be hit.
        const uint32_t mask = views[v].layerMask & def_.worldLayerMask;
        const float reachPixels = def_.tapRadius * fit_.Scale();
        // The reach goes from canvas units to pixels to world units; the last step measures how
        // far apart two screen points lie in the world. A radius of 40 at scale 0.5 is 20 pixels,
        // which is 0.2 world units if the camera shows 100 pixels per unit. The reach on screen
        // thus stays the same at any zoom.
        const float radius =
            Vec2::Distance(point, camera->ScreenToWorld(screen + Vec2{reachPixels, 0}));
        if (!areasFound) {
            areas = world_.FindObjectsOfType<TapArea>();
            areasFound = true;
        }

        // What lies under the tap, the topmost first.
        std::vector<Candidate> under;
        for (Collider2D* c : physics->OverlapPoint(point, mask))
            under.push_back(candidate(c->GetObject(), 0, point));
        // Physics queries know nothing of tap areas, so the layer mask and the distance are
        // checked by hand here.
        for (TapArea* a : areas)
            if (a->Answers() && LayerTable::InMask(a->GetObject().Layer(), mask) &&
                Vec2::Distance(point, a->WorldCenter()) <= a->WorldRadius())
                under.push_back(candidate(a->GetObject(), 0, point));
        std::sort(under.begin(), under.end(), Above);

        auto hitOf = [&](const Candidate& c) {
            PointerHit h;
            h.layer = PointerLayer::World;
            h.object = c.object->GetHandle();
            if (c.receiver) h.target = c.receiver->GetHandle();
            h.canvasPoint = fit_.OutputToCanvas(screen);
            h.worldPoint = point;
            h.view = static_cast<int>(v);
            return h;
        };
        // Only the topmost shape is considered. If it does not take events, nothing beneath it
        // gets an exact hit, but the reach search below still runs before that shape is allowed to
        // block.
        if (!under.empty() && TakesPointerEvents(under.front().receiver))
            return hitOf(under.front());

        // Within a finger's reach: the nearest piece that takes taps, unless the point where
        // the finger would reach it is off this view or covered by a control or by something
        // drawn above it.
        std::vector<Candidate> near;
        for (Collider2D* c : physics->OverlapCircle(point, radius, mask)) {
            Candidate n = candidate(c->GetObject(), 0, point);
            if (!TakesPointerEvents(n.receiver)) continue;
            std::optional<ClosestPoint2D> closest = physics->ClosestPoint(*c, point);
            if (!closest) continue;
            n.distance = closest->distance;
            n.reach = closest->point;
            near.push_back(n);
        }
        for (TapArea* a : areas) {
            if (!a->Answers() || !LayerTable::InMask(a->GetObject().Layer(), mask)) continue;
            const Vec2 center = a->WorldCenter();
            const float toCenter = Vec2::Distance(point, center);
            // A point inside the disc counts as distance 0. With the centre 3 away and a radius of
            // 2.5, the distance is 0.5.
            const float distance = std::max(0.0f, toCenter - a->WorldRadius());
            if (distance > radius) continue;
            Candidate n = candidate(a->GetObject(), distance, point);
            if (!TakesPointerEvents(n.receiver)) continue;
            // Moves from the centre towards the tap as far as the rim: centre (0,0), tap (3,0) and
            // radius 2 give (2,0). A distance above 0 means `toCenter` exceeds the radius, so the
            // divisor is not zero.
            if (distance > 0) n.reach = center + (point - center) * (a->WorldRadius() / toCenter);
            near.push_back(n);
        }
        std::sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return Above(a, b);
        });
        for (const Candidate& n : near) {
            // The tests use the shape's nearest point rather than the tap itself, since the tap
            // may lie on open ground while the part it would reach is hidden.
            const Vec2 reachScreen = camera->WorldToScreen(n.reach);
            if (!onView(reachScreen)) continue;
            if (ui && ui->Raycast(fit_.OutputToCanvas(reachScreen))) continue;
            bool covered = false;
            for (Collider2D* c : physics->OverlapPoint(n.reach, mask)) {
                Object& o = c->GetObject();
                if (&o == n.object) continue;
                const Candidate over = candidate(o, 0, n.reach);
                // A shape with the same receiver is no obstacle, because a tap on it would reach
                // the same object anyway.
                if (over.receiver == n.receiver) continue;
                if (Above(over, n)) {
                    covered = true;
                    break;
                }
            }
            if (!covered) return hitOf(n);
        }
        // Nothing in reach took the tap, so the topmost shape under the point is returned even if
        // it ignores events; this keeps lower views from being hit through it.
        if (!under.empty()) return hitOf(under.front());
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- gestures

void PointerInput::ProcessEvents() {
    for (const InputEvent& e : queue_.TakeAll()) {
        switch (e.kind) {
            case InputEvent::Kind::Press:
                Press(e.pointerId, e.screen);
                break;
            case InputEvent::Kind::Move:
                Move(e.pointerId, e.screen);
                break;
            case InputEvent::Kind::Release:
                Release(e.pointerId, e.screen, false);
                break;
            case InputEvent::Kind::Cancel:
                // A cancel ends at the last position the gesture recorded, not at the event's own,
                // and does nothing for a pointer that is not pressed.
                if (auto it = gestures_.find(e.pointerId); it != gestures_.end())
                    Release(e.pointerId, it->second.lastScreen, true);
                break;
            case InputEvent::Kind::Text:
            case InputEvent::Kind::Key:
                Key(e);
                break;
        }
    }
}

void PointerInput::CancelAll() {
    // The ids are copied first because Release erases from the map and runs handlers, either of
    // which would upset a loop over `gestures_`.
    std::vector<int> ids;
    for (const auto& [id, g] : gestures_) ids.push_back(id);
    for (int id : ids) Release(id, gestures_[id].lastScreen, true);
}

void PointerInput::Press(int id, Vec2 screen) {
    // An id holds one gesture at a time. The earlier one is ended as a cancel, so its receiver
    // gets its OnPointerUp but no click before the new press begins.
    if (gestures_.count(id)) {
        log::Warning("pointer {}: pressed again without a release; ending the earlier press", id);
        Release(id, gestures_[id].lastScreen, true);
    }
    Gesture g;
    g.pressScreen = g.lastDragScreen = g.lastScreen = screen;
    const Vec2 canvas = fit_.OutputToCanvas(screen);
    // The gesture is stored even though no object gets it, so that the moves and the release that
    // follow are recognised and swallowed.
    if (AdService* ads = world_.GetServices().Get<AdService>(); ads && ads->TapAt(canvas)) {
        g.advert = true;
        g.layer = PointerLayer::Advert;
        gestures_[id] = g;
        return;
    }
    const PointerHit hit = HitTest(screen);
    g.layer = hit.layer;
    g.target = hit.target;
    g.view = hit.view;
    // Stored before any callback, so a handler of OnPointerDown already sees the pointer as
    // pressed and can cancel it. The event below is built from the local copy, which survives
    // that.
    gestures_[id] = g;

    if (UiSystem* ui = UiSystem::Of(world_)) {
        TextInput* focused = ui->Focused();
        // A press on nothing has a null target and so also ends the edit.
        if (focused && hit.target.Get() != &focused->GetObject()) ui->ClearFocus();
    }
    Deliver(g.target, "OnPointerDown", &Behaviour::OnPointerDown, MakeEvent(id, g, screen, {}));
}

void PointerInput::Move(int id, Vec2 screen) {
    auto it = gestures_.find(id);
    // Moves of a pointer that is not pressed are dropped here, so hovering produces no events.
    if (it == gestures_.end() || it->second.advert) return;
    Gesture& g = it->second;
    g.lastScreen = screen;
    if (!g.dragging) {
        // Measured in canvas units so that the threshold does not depend on the screen's
        // resolution. At scale 0.5 and a threshold of 20, a move of 10 pixels is not yet a drag
        // and one of 11 is.
        const float moved =
            Vec2::Distance(fit_.OutputToCanvas(screen), fit_.OutputToCanvas(g.pressScreen));
        if (moved <= def_.dragThreshold) return;
        g.dragging = true;
        // A handler may erase the map entry, which would leave `g` dangling, so the event and
        // target come from a copy.
        const Gesture copy = g;
        Deliver(copy.target, "OnBeginDrag", &Behaviour::OnBeginDrag,
                MakeEvent(id, copy, screen, screen - copy.pressScreen));
        it = gestures_.find(id);  // a handler may have ended the gesture
        if (it == gestures_.end()) return;
    }
    Gesture& live = it->second;
    // `lastDragScreen` stays at the press until the threshold is passed, so the first OnDrag makes
    // up for the withheld movement: a press at x 100 with moves to 106 and 112 gives a first delta
    // of 12.
    const Vec2 delta = screen - live.lastDragScreen;
    live.lastDragScreen = screen;
    const Gesture copy = live;
    Deliver(copy.target, "OnDrag", &Behaviour::OnDrag, MakeEvent(id, copy, screen, delta));
}

void PointerInput::Release(int id, Vec2 screen, bool cancelled) {
    auto it = gestures_.find(id);
    if (it == gestures_.end()) return;
    const Gesture g = it->second;
    // Erased before the callbacks, so handlers see the pointer as up and a CancelAll from one of
    // them cannot release it a second time.
    gestures_.erase(it);
    if (g.advert) return;
    const PointerEvent e = MakeEvent(id, g, screen, screen - g.lastDragScreen);
    Deliver(g.target, "OnPointerUp", &Behaviour::OnPointerUp, e);
    if (!cancelled && !g.dragging && g.target) {
        // Tested after OnPointerUp has run, so anything that handler moved, hid or destroyed
        // counts in deciding the click.
        const PointerHit now = HitTest(screen);
        if (now.target == g.target)
            Deliver(g.target, "OnPointerClick", &Behaviour::OnPointerClick, e);
    }
    if (g.dragging) Deliver(g.target, "OnEndDrag", &Behaviour::OnEndDrag, e);
}

void PointerInput::Key(const InputEvent& e) {
    UiSystem* ui = UiSystem::Of(world_);
    TextInput* input = ui ? ui->Focused() : nullptr;
    // Text and keys are dropped when no input has the focus.
    if (!input) return;
    if (e.kind == InputEvent::Kind::Text) {
        input->TypeText(e.text);
        return;
    }
    switch (e.key) {
        case InputKey::Backspace:
            input->Backspace();
            break;
        case InputKey::Enter:
            input->Submit();
            break;
        case InputKey::Escape:
            input->Unfocus();
            break;
    }
}

PointerEvent PointerInput::MakeEvent(int id, const Gesture& g, Vec2 screen, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = id;
    e.screenPosition = screen;
    e.delta = delta;
    e.pressPosition = g.pressScreen;
    // The view of the press is used even after the pointer has left it, which keeps a drag in one
    // coordinate system. If that view no longer exists, `worldPosition` keeps its default.
    if (g.layer == PointerLayer::World && g.view >= 0) {
        if (std::optional<Vec2> w = ScreenToWorld(screen, static_cast<size_t>(g.view)))
            e.worldPosition = *w;
    } else {
        e.worldPosition = fit_.OutputToCanvas(screen);
    }
    return e;
}

void PointerInput::Deliver(const Handle<Object>& target, const char* callback,
                           void (Behaviour::*handler)(const PointerEvent&), const PointerEvent& e) {
    Object* object = target.Get();
    if (!object || !object->ActiveInHierarchy()) return;
    for (Behaviour* b : object->GetComponents<Behaviour>()) {
        // Checked right before each call, so a behaviour disabled by an earlier one's handler is
        // skipped for the same event.
        if (!b->IsActiveAndEnabled() || !b->HasAwoken()) continue;
        try {
            (b->*handler)(e);
        } catch (const std::exception& ex) {
            log::Error("{} of {} on '{}' failed: {}", callback, b->TypeName(), b->Name(),
                       ex.what());
        } catch (...) {
            log::Error("{} of {} on '{}' failed with a non-standard exception", callback,
                       b->TypeName(), b->Name());
        }
    }
}

}  // namespace engine

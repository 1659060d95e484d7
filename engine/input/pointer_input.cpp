#include "engine/input/pointer_input.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/input/pointer_receiver.h"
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
    if (world_.GetServices().Get<PointerInput>() == this)
        world_.GetServices().Set<PointerInput>(nullptr);
}

PointerInput* PointerInput::Of(World& world) {
    return world.GetServices().Get<PointerInput>();
}

void PointerInput::SetViews(std::vector<PointerView> views) {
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

std::optional<PointerHit> PointerInput::WorldHit(Vec2 screen) const {
    PhysicsWorld* physics = world_.GetServices().Get<PhysicsWorld>();
    if (!physics) return std::nullopt;
    const std::vector<PointerView> views = Views();
    for (size_t v = views.size(); v-- > 0;) {
        std::optional<Camera2D> camera = ScreenCamera(v);
        if (!camera) continue;
        const Viewport& vp = camera->GetViewport();
        if (screen.x < vp.x || screen.x >= vp.x + vp.width || screen.y < vp.y ||
            screen.y >= vp.y + vp.height)
            continue;
        const Vec2 point = camera->ScreenToWorld(screen);
        std::vector<Collider2D*> colliders =
            physics->OverlapPoint(point, views[v].layerMask & def_.worldLayerMask);
        if (colliders.empty()) continue;

        struct Candidate {
            Object* object;
            Object* receiver;
            WorldSortKey key;
            float z;
            size_t created;
        };
        std::unordered_map<const Object*, size_t> creation;
        if (colliders.size() > 1) {
            const std::vector<Object*> all = world_.Objects();
            for (size_t i = 0; i < all.size(); ++i) creation[all[i]] = i;
        }
        std::vector<Candidate> candidates;
        for (Collider2D* c : colliders) {
            Object& o = c->GetObject();
            candidates.push_back({&o, PointerReceiverOf(o), sortKey_ ? sortKey_(o) : WorldSortKey{},
                                  o.GetTransform().Position().z,
                                  creation.count(&o) ? creation[&o] : 0});
        }
        auto above = [](const Candidate& a, const Candidate& b) {
            if (a.key.sortingLayer != b.key.sortingLayer)
                return a.key.sortingLayer > b.key.sortingLayer;
            if (a.key.order != b.key.order) return a.key.order > b.key.order;
            if (a.z != b.z) return a.z < b.z;
            if ((a.receiver != nullptr) != (b.receiver != nullptr)) return a.receiver != nullptr;
            return a.created > b.created;
        };
        const Candidate& top = *std::min_element(candidates.begin(), candidates.end(), above);
        PointerHit h;
        h.layer = PointerLayer::World;
        h.object = top.object->GetHandle();
        if (top.receiver) h.target = top.receiver->GetHandle();
        h.canvasPoint = fit_.OutputToCanvas(screen);
        h.worldPoint = point;
        h.view = static_cast<int>(v);
        return h;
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
    std::vector<int> ids;
    for (const auto& [id, g] : gestures_) ids.push_back(id);
    for (int id : ids) Release(id, gestures_[id].lastScreen, true);
}

void PointerInput::Press(int id, Vec2 screen) {
    if (gestures_.count(id)) {
        log::Warning("pointer {}: pressed again without a release; ending the earlier press", id);
        Release(id, gestures_[id].lastScreen, true);
    }
    Gesture g;
    g.pressScreen = g.lastDragScreen = g.lastScreen = screen;
    const Vec2 canvas = fit_.OutputToCanvas(screen);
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
    gestures_[id] = g;

    if (UiSystem* ui = UiSystem::Of(world_)) {
        TextInput* focused = ui->Focused();
        if (focused && hit.target.Get() != &focused->GetObject()) ui->ClearFocus();
    }
    Deliver(g.target, "OnPointerDown", &Behaviour::OnPointerDown, MakeEvent(id, g, screen, {}));
}

void PointerInput::Move(int id, Vec2 screen) {
    auto it = gestures_.find(id);
    if (it == gestures_.end() || it->second.advert) return;
    Gesture& g = it->second;
    g.lastScreen = screen;
    if (!g.dragging) {
        const float moved =
            Vec2::Distance(fit_.OutputToCanvas(screen), fit_.OutputToCanvas(g.pressScreen));
        if (moved <= def_.dragThreshold) return;
        g.dragging = true;
        const Gesture copy = g;
        Deliver(copy.target, "OnBeginDrag", &Behaviour::OnBeginDrag,
                MakeEvent(id, copy, screen, screen - copy.pressScreen));
        it = gestures_.find(id);  // a handler may have ended the gesture
        if (it == gestures_.end()) return;
    }
    Gesture& live = it->second;
    const Vec2 delta = screen - live.lastDragScreen;
    live.lastDragScreen = screen;
    const Gesture copy = live;
    Deliver(copy.target, "OnDrag", &Behaviour::OnDrag, MakeEvent(id, copy, screen, delta));
}

void PointerInput::Release(int id, Vec2 screen, bool cancelled) {
    auto it = gestures_.find(id);
    if (it == gestures_.end()) return;
    const Gesture g = it->second;
    gestures_.erase(it);
    if (g.advert) return;
    const PointerEvent e = MakeEvent(id, g, screen, screen - g.lastDragScreen);
    Deliver(g.target, "OnPointerUp", &Behaviour::OnPointerUp, e);
    if (!cancelled && !g.dragging && g.target) {
        const PointerHit now = HitTest(screen);
        if (now.target == g.target)
            Deliver(g.target, "OnPointerClick", &Behaviour::OnPointerClick, e);
    }
    if (g.dragging) Deliver(g.target, "OnEndDrag", &Behaviour::OnEndDrag, e);
}

void PointerInput::Key(const InputEvent& e) {
    UiSystem* ui = UiSystem::Of(world_);
    TextInput* input = ui ? ui->Focused() : nullptr;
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

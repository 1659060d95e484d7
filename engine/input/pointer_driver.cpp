/*
 * Resolves a described position to screen pixels, queues pointer events there and, for whole
 * gestures, steps the world so the events are handled. Every event goes through ScreenPoint first,
 * and a position that cannot be placed queues nothing. Gestures resolve their points once at the
 * start, so a target that moves meanwhile is not followed.
 */
#include "engine/input/pointer_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

Object* FindByPath(World& world, const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return world.FindObject(path);
    Object* root = world.FindObject(path.substr(0, slash));
    if (!root) return nullptr;
    Object* o = root->FindDescendant(path.substr(slash + 1));
    // The descendant's active state is checked here, so an inactive child counts as missing, just
    // like an inactive object looked up by plain name.
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

}  // namespace

std::optional<Vec2> PointerDriver::ScreenPoint(const PointerAt& at) const {
    switch (at.space) {
        case PointerAt::Space::Screen:
            return at.point;
        case PointerAt::Space::Canvas:
            return input_.CanvasToScreen(at.point);
        case PointerAt::Space::World: {
            std::optional<Vec2> p = input_.WorldToScreen(at.point, at.view);
            if (!p)
                log::Error("pointer driver: no view {} to place world point ({}, {})", at.view,
                           at.point.x, at.point.y);
            return p;
        }
        case PointerAt::Space::Object:
            break;
    }
    Object* object = FindByPath(world_, at.objectPath);
    if (!object) {
        log::Error("pointer driver: no active object '{}'", at.objectPath);
        return std::nullopt;
    }
    // Needs both a rectangle and a canvas; an object with only one of them is placed as a world
    // object below.
    if (object->GetComponent<RectTransform>() && CanvasOf(*object))
        return input_.CanvasToScreen(ComputeFrame(*object).Center());
    Vec2 world = object->GetTransform().Position().xy();
    if (const auto* collider = object->GetComponent<Collider2D>())
        world = object->GetTransform().TransformPoint(collider->Offset());
    const std::vector<PointerView> views = input_.Views();
    // Walks from the last view, the topmost, down to the first. The decrement sits in the
    // condition because v is unsigned: with two views it tries 1, then 0, and with none the body
    // never runs.
    for (size_t v = views.size(); v-- > 0;) {
        std::optional<Camera2D> camera = input_.ScreenCamera(v);
        if (camera && camera->VisibleWorldRect().Contains(world))
            return camera->WorldToScreen(world);
    }
    log::Error("pointer driver: object '{}' at ({}, {}) is in no view", at.objectPath, world.x,
               world.y);
    return std::nullopt;
}

bool PointerDriver::Press(const PointerAt& at, int pointerId) {
    std::optional<Vec2> p = ScreenPoint(at);
    if (p) input_.Queue().PushPress(*p, pointerId);
    return p.has_value();
}

bool PointerDriver::Move(const PointerAt& at, int pointerId) {
    std::optional<Vec2> p = ScreenPoint(at);
    if (p) input_.Queue().PushMove(*p, pointerId);
    return p.has_value();
}

bool PointerDriver::Release(const PointerAt& at, int pointerId) {
    std::optional<Vec2> p = ScreenPoint(at);
    if (p) input_.Queue().PushRelease(*p, pointerId);
    return p.has_value();
}

std::optional<PointerHit> PointerDriver::Tap(const PointerAt& at, int pointerId) {
    return Hold(at, 0, pointerId);
}

std::optional<PointerHit> PointerDriver::Hold(const PointerAt& at, double seconds, int pointerId) {
    std::optional<Vec2> p = ScreenPoint(at);
    if (!p) return std::nullopt;
    // Tested before any frame runs, so the result describes the scene before the press handlers
    // could change it.
    PointerHit hit = input_.HitTest(*p);
    input_.Queue().PushPress(*p, pointerId);
    // Rounds up to whole frames, at least one so the press is handled before the release is
    // queued. At 60 frames a second, 0.02 s is 1.2 frames and becomes 2; the tiny subtraction
    // stops rounding noise just above a whole number from adding a frame.
    StepFrames(std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9))));
    input_.Queue().PushRelease(*p, pointerId);
    StepFrames(1);
    return hit;
}

std::optional<PointerHit> PointerDriver::Drag(const PointerAt& from, const PointerAt& to,
                                              double seconds, int pointerId) {
    std::optional<Vec2> a = ScreenPoint(from), b = ScreenPoint(to);
    // Both ends are resolved before the press is queued, so a bad target never leaves a pointer
    // held down.
    if (!a || !b) return std::nullopt;
    PointerHit hit = input_.HitTest(*a);
    input_.Queue().PushPress(*a, pointerId);
    StepFrames(1);
    const int moves = std::max(2, static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
    for (int i = 1; i <= moves; ++i) {
        // The fraction runs from 1 / moves to exactly 1, so the last move is already at the end
        // point before the release. The default 0.25 s at 60 frames a second makes 15 moves, 17
        // frames in all with the press and the release.
        input_.Queue().PushMove(Vec2::Lerp(*a, *b, static_cast<float>(i) / moves), pointerId);
        StepFrames(1);
    }
    input_.Queue().PushRelease(*b, pointerId);
    StepFrames(1);
    return hit;
}

void PointerDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(frameSeconds_);
}

}  // namespace engine

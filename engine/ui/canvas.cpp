/*
 * Holds a canvas's sorting settings and finds, by walking up the object tree, the canvas whose
 * settings apply. Layer name and numeric value are written together in SetSortingLayerName, which
 * the enum setter also goes through, so the two stay in step. Setters mark the scene changed only
 * after storing the new value.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/render/sorting_layers.h"

namespace engine {

// Sorting settings change the scene's shape as the UI sees it (see World::SceneStamp).

void Canvas::SetOverrideSorting(bool on) {
    // Setting the same value again returns early, so the scene is not marked changed for nothing.
    if (overrideSorting_ == on) return;
    overrideSorting_ = on;
    MarkSceneChanged();
}

bool Canvas::SetSortingLayerName(std::string_view name) {
    // The lookup comes before any write, so an unknown name leaves both the old name and the old
    // value in place.
    std::optional<int> value = SortingLayerByName(name);
    if (!value) {
        log::Error(
            "Canvas on '{}': unknown sorting layer '{}' (known: Background, Default, "
            "Foreground, b); keeping '{}'",
            Name(), name, sortingLayerName_);
        return false;
    }
    sortingLayerName_ = std::string(name);
    sortingLayerValue_ = *value;
    MarkSceneChanged();
    return true;
}

void Canvas::SetSortingLayer(UiSortingLayer layer) {
    switch (layer) {
        case UiSortingLayer::Background:
            SetSortingLayerName("Background");
            break;
        case UiSortingLayer::Default:
            SetSortingLayerName("Default");
            break;
        case UiSortingLayer::Foreground:
            SetSortingLayerName("Foreground");
            break;
        case UiSortingLayer::B:
            SetSortingLayerName("b");
            break;
    }
}

void Canvas::SetSortingOrder(int order) {
    int clamped = std::clamp(order, kMinSortingOrder, kMaxSortingOrder);
    if (clamped != order)
        log::Error("Canvas on '{}': sorting order {} is outside [{}, {}]; using {}", Name(), order,
                   kMinSortingOrder, kMaxSortingOrder, clamped);
    sortingOrder_ = clamped;
    MarkSceneChanged();
}

Canvas* Canvas::ParentCanvas() const {
    const Object* parent = GetObject().Parent();
    return parent ? CanvasOf(*parent) : nullptr;
}

// Climbs until a canvas overrides sorting or has no parent. With root A, child B overriding and
// grandchild C not, C resolves to B and never reaches A.
const Canvas& Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        const Canvas* parent = c->ParentCanvas();
        if (!parent) break;
        c = parent;
    }
    return *c;
}

Canvas* CanvasOf(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine

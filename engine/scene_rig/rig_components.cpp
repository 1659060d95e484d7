/*
 * Maps template fields onto the two rig components, SkeletonAnimation and SkeletonGraphic. Plain
 * members are bound by pointer, while values that need a conversion or a method call go through a
 * setter. Both share the rig, start animation, skin and time scale fields; the sorting fields
 * belong to SkeletonAnimation alone, and unscaledTime, rigScale and the enabled and raycast
 * switches to SkeletonGraphic.
 */
#include "engine/scene_rig/rig_components.h"

#include "engine/render/sorting_layers.h"
#include "engine/scene_rig/skeleton_animation.h"
#include "engine/scene_rig/skeleton_graphic.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"

namespace engine {

void RegisterRigComponents(ComponentRegistry& registry) {
    RegisterSortingLayerNames(registry);
    registry.Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("rig", &SkeletonAnimation::rig)
        .Field("startAnimation", &SkeletonAnimation::startAnimation)
        .Field("startLoop", &SkeletonAnimation::startLoop)
        .Field("startSkin", &SkeletonAnimation::startSkin)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Setter<SortingLayerId>(
            "sortingLayer",
            [](SkeletonAnimation& s, SortingLayerId v) { s.sortingLayer = static_cast<int>(v); })
        .Field("order", &SkeletonAnimation::order)
        .Field("color", &SkeletonAnimation::color);
    // Color, enabled and raycastTarget are passed to the component's own methods instead of being
    // written to members, so whatever those methods do also happens for values from a template.
    registry.Register<SkeletonGraphic>("SkeletonGraphic")
        .Field("rig", &SkeletonGraphic::rig)
        .Field("startAnimation", &SkeletonGraphic::startAnimation)
        .Field("startLoop", &SkeletonGraphic::startLoop)
        .Field("startSkin", &SkeletonGraphic::startSkin)
        .Field("timeScale", &SkeletonGraphic::timeScale)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime)
        .Field("rigScale", &SkeletonGraphic::rigScale)
        .Setter<Color>("color", [](SkeletonGraphic& g, Color c) { g.SetColor(c); })
        .Setter<bool>("enabled", [](SkeletonGraphic& g, bool on) { g.SetEnabled(on); })
        .Setter<bool>("raycastTarget", [](SkeletonGraphic& g, bool on) { g.SetRaycastTarget(on); });
}

}  // namespace engine

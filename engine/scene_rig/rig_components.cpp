#include "engine/scene_rig/rig_components.h"

#include "engine/render/sorting_layers.h"
#include "engine/scene_rig/skeleton_animation.h"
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
}

}  // namespace engine

/*
 * Ties the text names used in templates to members of the emitter and renderer by pointer to
 * member. The strings are the data format and the members are only their targets, so a member can
 * be renamed freely while a changed string stops matching templates already written. Defaults stay
 * in the component classes; nothing here sets a value.
 */
#include "engine/liquid_bodies/liquid_components.h"

#include "engine/liquid_bodies/liquid_emitter.h"
#include "engine/liquid_bodies/liquid_renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"

namespace engine {

void RegisterLiquidComponents(ComponentRegistry& registry) {
    RegisterSortingLayerNames(registry);
    using E = LiquidEmitter;
    // Both particleLayer and particleLayerName are exposed; the emitter decides between them when
    // it emits, so a template may write either.
    registry.Register<E>("LiquidEmitter")
        .Field("count", &E::count)
        .Field("radius", &E::radius)
        .Field("density", &E::density)
        .Field("friction", &E::friction)
        .Field("gravityScale", &E::gravityScale)
        .Field("regionSize", &E::regionSize)
        .Field("color", &E::color)
        .Field("particleTag", &E::particleTag)
        .Field("particleLayer", &E::particleLayer)
        .Field("particleLayerName", &E::particleLayerName)
        .Field("particleComponent", &E::particleComponent)
        .Field("emitOnAwake", &E::emitOnAwake);
    using R = LiquidRenderer;
    // Every entry binds a member directly except sortingLayer, whose value arrives as a
    // SortingLayerId and is cast to the int the renderer stores.
    registry.Register<R>("LiquidRenderer")
        .Field("cellSize", &R::cellSize)
        .Field("reach", &R::reach)
        .Field("glow", &R::glow)
        .Field("glowColor", &R::glowColor)
        .Field("band", &R::band)
        .Field("bandColor", &R::bandColor)
        .Field("topHighlight", &R::topHighlight)
        .Field("highlightColor", &R::highlightColor)
        .Field("bubbles", &R::bubbles)
        .Field("bubbleColor", &R::bubbleColor)
        .Field("foam", &R::foam)
        .Field("foamColor", &R::foamColor)
        .Field("rim", &R::rim)
        .Field("rimColor", &R::rimColor)
        .Field("pour", &R::pour)
        .Field("spray", &R::spray)
        .Field("sprayColor", &R::sprayColor)
        .Setter<SortingLayerId>(
            "sortingLayer", [](R& r, SortingLayerId v) { r.sortingLayer = static_cast<int>(v); })
        .Field("order", &R::order);
}

}  // namespace engine

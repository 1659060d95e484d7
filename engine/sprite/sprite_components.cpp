/*
 * Maps template names to the enums, setters and fields of the sprite, text and camera components.
 * Enum names are declared first, then each component lists its properties. Sprite and camera
 * values go through setters, so they meet the same checks as values set in code, while most of the
 * text component's public members are bound directly.
 */
#include "engine/sprite/sprite_components.h"

#include "engine/render/sorting_layers.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/sprite/text_mesh.h"
#include "engine/templates/component_registry.h"

namespace engine {

void RegisterSortingLayerNames(ComponentRegistry& registry) {
    registry.Enum<SortingLayerId>("SortingLayer", {{"Background", SortingLayerId::Background},
                                                   {"Default", SortingLayerId::Default},
                                                   {"Foreground", SortingLayerId::Foreground},
                                                   {"b", SortingLayerId::B}});
}

void RegisterSpriteComponents(ComponentRegistry& registry) {
    RegisterSortingLayerNames(registry);
    registry.Enum<SpriteShape>("SpriteShape", {{"Box", SpriteShape::Box},
                                               {"Circle", SpriteShape::Circle},
                                               {"Polygon", SpriteShape::Polygon}});
    registry.Enum<CameraClear>(
        "CameraClear", {{"Sky", CameraClear::Sky}, {"SolidColor", CameraClear::SolidColor}});

    using S = SpriteRenderer;
    // SetSortingLayer is overloaded for int and SortingLayerId; the lambda's typed parameter picks
    // the enum version, which stores the layer's number.
    registry.Register<S>("SpriteRenderer")
        .Setter<bool>("enabled", [](S& s, bool v) { s.SetEnabled(v); })
        .Setter<SpriteShape>("shape", [](S& s, SpriteShape v) { s.SetShape(v); })
        .Setter<Vec2>("size", [](S& s, Vec2 v) { s.SetSize(v); })
        .Positive()
        .Setter<Vec2>("pivot", [](S& s, Vec2 v) { s.SetPivot(v); })
        .Setter<float>("cornerRadius", [](S& s, float v) { s.SetCornerRadius(v); })
        .Setter<std::vector<Vec2>>("points", [](S& s, std::vector<Vec2> v) { s.SetPoints(v); })
        .Setter<Color>("color", [](S& s, Color v) { s.SetColor(v); })
        .Setter<bool>("outline", [](S& s, bool v) { s.SetOutline(v); })
        .Setter<Color>("outlineColor", [](S& s, Color v) { s.SetOutlineColor(v); })
        .Setter<float>("outlineWidth", [](S& s, float v) { s.SetOutlineWidth(v); })
        .Setter<SortingLayerId>("sortingLayer",
                                [](S& s, SortingLayerId v) { s.SetSortingLayer(v); })
        .Setter<int>("order", [](S& s, int v) { s.SetOrder(v); });

    using T = TextMesh;
    // sortingLayer is a plain int in TextMesh, so it is registered as the enum and cast on
    // assignment, which lets a template use layer names. The colour is private and needs its
    // setter.
    registry.Register<T>("TextMesh")
        .Field("text", &T::text)
        .Field("size", &T::size)
        .Field("align", &T::align)
        .Field("enabled", &T::enabled)
        .Setter<Color>("color", [](T& t, Color v) { t.SetColor(v); })
        .Setter<SortingLayerId>(
            "sortingLayer", [](T& t, SortingLayerId v) { t.sortingLayer = static_cast<int>(v); })
        .Field("order", &T::order);

    using C = Camera;
    // cullingMask arrives as a signed int and is cast to the unsigned mask bit for bit: -1 becomes
    // 0xFFFFFFFF, and 5 sees layers 0 and 2.
    registry.Register<C>("Camera")
        .Setter<bool>("enabled", [](C& c, bool v) { c.SetEnabled(v); })
        .Setter<float>("orthographicSize", [](C& c, float v) { c.SetOrthographicSize(v); })
        .Positive()
        .Setter<Vec2>("viewportPosition",
                      [](C& c, Vec2 v) {
                          // Position and size each replace half of the rectangle and keep the
                          // other half, so they may come in either order: from the default 0, 0,
                          // 1, 1, a position of (0.5, 0) and a size of (0.5, 1) end as 0.5, 0,
                          // 0.5, 1 both ways.
                          Rect r = c.ViewportRect();
                          c.SetViewportRect({v.x, v.y, r.w, r.h});
                      })
        .Setter<Vec2>("viewportSize",
                      [](C& c, Vec2 v) {
                          Rect r = c.ViewportRect();
                          c.SetViewportRect({r.x, r.y, v.x, v.y});
                      })
        .Setter<int>("depth", [](C& c, int v) { c.SetDepth(v); })
        .Setter<int>("cullingMask", [](C& c, int v) { c.SetCullingMask(static_cast<uint32_t>(v)); })
        .Setter<CameraClear>("clear", [](C& c, CameraClear v) { c.SetClear(v); })
        .Setter<Color>("backgroundColor", [](C& c, Color v) { c.SetBackgroundColor(v); })
        .Setter<bool>("fillWindow", [](C& c, bool v) { c.SetFillsWindow(v); });
}

}  // namespace engine

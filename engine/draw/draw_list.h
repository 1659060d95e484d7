#pragma once
// What the renderer draws: flat vector shapes in world (or canvas) units, each with a fill,
// an optional outline and a sort key. Rigs, sprites, particles, liquids and the UI all emit
// into a DrawList; the renderer sorts by (layer, order, submission) and rasterises.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

enum class ShapeKind : uint8_t {
    Polygon,      // convex or concave simple polygon, `points` in order
    Circle,       // `center`, `radius`
    RoundedRect,  // `center`, `size`, `radius` (corner radius), `rotation`
    Line,         // polyline through `points` with `width`
    Triangles,    // `points` is a triangle list (3 per triangle), e.g. a liquid mesh
};

struct DrawShape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;
    Vec2 center;
    Vec2 size;
    float radius = 0;
    float rotation = 0;  // radians, counter-clockwise
    float width = 0;     // line width
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};  // alpha 0: no outline
    float outlineWidth = 0;
    int sortingLayer = 0;  // see SortingLayers in the renderer
    int order = 0;
};

struct DrawText {
    std::string text;  // may hold inline "<#RRGGBB>" colour tags
    Vec2 position;     // anchor point
    float size = 1;    // em height in the list's units
    Color color{1, 1, 1, 1};
    int align = 0;  // -1 left, 0 centre, 1 right
    int sortingLayer = 0;
    int order = 0;
};

class DrawList {
  public:
    void Add(DrawShape shape) { shapes_.push_back(std::move(shape)); }
    void Add(DrawText text) { texts_.push_back(std::move(text)); }
    void Clear() {
        shapes_.clear();
        texts_.clear();
    }
    const std::vector<DrawShape>& Shapes() const { return shapes_; }
    const std::vector<DrawText>& Texts() const { return texts_; }

  private:
    std::vector<DrawShape> shapes_;
    std::vector<DrawText> texts_;
};

}  // namespace engine

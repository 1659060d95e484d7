// Drawing: the posed slots' shapes as world-space DrawShapes.

#include <cmath>

#include "engine/rig/rig_player.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vec2 ShapeCentre(const RigShape& shape) {
    if (shape.points.empty()) return shape.center;
    Vec2 sum;
    for (Vec2 p : shape.points) sum += p;
    return sum / static_cast<float>(shape.points.size());
}

// The shape's geometry through `m`, optionally shrunk by `shrink` about its centre and moved
// by `offset` first (in the bone's space). Sizes along a direction scale with the transform's
// stretch along it; radii and widths with its mean scale (exact without shear).
DrawShape Place(const RigShape& shape, const Affine2& m, float shrink, Vec2 offset) {
    DrawShape out;
    out.kind = shape.kind;
    const float scale = m.UniformScale();
    const Vec2 centre = ShapeCentre(shape);
    auto local = [&](Vec2 p) { return centre + (p - centre) * shrink + offset; };
    switch (shape.kind) {
        case ShapeKind::Polygon:
        case ShapeKind::Line:
        case ShapeKind::Triangles:
            out.points.reserve(shape.points.size());
            for (Vec2 p : shape.points) out.points.push_back(m.Apply(local(p)));
            out.width = shape.width * shrink * scale;
            break;
        case ShapeKind::Circle:
            out.center = m.Apply(shape.center + offset);
            out.radius = shape.radius * shrink * scale;
            break;
        case ShapeKind::RoundedRect: {
            Vec2 u = m.ApplyLinear({std::cos(shape.rotation), std::sin(shape.rotation)});
            Vec2 v = m.ApplyLinear({-std::sin(shape.rotation), std::cos(shape.rotation)});
            out.center = m.Apply(shape.center + offset);
            out.size = {shape.size.x * shrink * u.Length(), shape.size.y * shrink * v.Length()};
            out.radius = shape.radius * shrink * scale;
            out.rotation = std::atan2(u.y, u.x);
            break;
        }
    }
    return out;
}

}  // namespace

void RigPlayer::Draw(DrawList& out, const RigRootTransform& root, int sortingLayer, int order,
                     Color tint) {
    if (worldDirty_) ComputeWorldTransforms();
    const Affine2 rootAffine = root.ToAffine();
    const RigData& rig = *rig_;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotPose& slot = slots_[i];
        if (!slot.visible || !slot.shape) continue;
        const Color colour = Multiply(slot.color, tint);
        if (colour.a <= 0) continue;
        const RigShape& shape = *slot.shape;
        const Affine2 m = rootAffine * world_[rig.slots[i].bone];

        DrawShape body = Place(shape, m, 1, {});
        body.fill = Multiply(shape.fill, colour);
        const Color outline = shape.outline.value_or(defaultOutline_);
        body.outline = outline.WithAlpha(outline.a * colour.a);
        body.outlineWidth = body.outline.a > 0 ? shape.outlineWidth * m.UniformScale() : 0;
        body.sortingLayer = sortingLayer;
        body.order = order;
        out.Add(std::move(body));

        if (shape.highlight) {
            const RigHighlight& h = *shape.highlight;
            DrawShape shine = Place(shape, m, h.scale, h.offset);
            shine.fill = Multiply(h.color, tint).WithAlpha(h.color.a * colour.a);
            shine.outline = Color{0, 0, 0, 0};
            shine.sortingLayer = sortingLayer;
            shine.order = order;
            out.Add(std::move(shine));
        }
    }
}

}  // namespace engine

/*
 * Emits one text item at the object's world position, dropping z and scaling the em height by the
 * world y scale.
 */
#include "engine/sprite/text_mesh.h"

#include "engine/core/transform.h"

namespace engine {

void TextMesh::EmitDraw(DrawList& out) {
    const Transform& t = GetTransform();
    DrawText d;
    d.text = text;
    const Vec3 p = t.Position();
    d.position = Vec2{p.x, p.y};
    d.size = size * t.LossyScale().y;
    d.color = color_;
    d.align = align;
    d.sortingLayer = sortingLayer;
    d.order = order;
    out.Add(std::move(d));
}

}  // namespace engine

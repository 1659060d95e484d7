#pragma once
// A 2D affine transform: p' = [a c; b d] p + t. Bones and rig roots compose these.

#include <cmath>

#include "engine/math/vec.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d): the images of x and y
    float tx = 0, ty = 0;

    // Translate * rotate * scale, the order a bone's local values apply in.
    static Affine2 FromTRS(Vec2 translation, float radians, Vec2 scale) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x,  -sn * scale.y,
                cs * scale.y, translation.x, translation.y};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The linear part only: directions and sizes.
    Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Vec2 Translation() const { return {tx, ty}; }
    float Determinant() const { return a * d - b * c; }
    // Mean scale factor, for lengths that have no direction (radii, line widths).
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
    // Angle of the transformed x axis, radians.
    float Rotation() const { return std::atan2(b, a); }

    // (this * o): apply o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
};

}  // namespace engine

#pragma once
// A 2D affine map (linear part as two column vectors plus a translation). The UI keeps one per
// element: from the element's local space (origin at its pivot, y up) to canvas units.

#include <cmath>

#include "engine/math/vec.h"

namespace engine {

struct UiAffine {
    Vec2 ex{1, 0};  // image of the local x axis
    Vec2 ey{0, 1};  // image of the local y axis
    Vec2 origin;    // image of the local origin

    Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
    Vec2 ApplyVector(Vec2 v) const { return ex * v.x + ey * v.y; }

    // this ∘ inner: applies `inner` first.
    UiAffine Then(const UiAffine& inner) const {
        return {ApplyVector(inner.ex), ApplyVector(inner.ey), Apply(inner.origin)};
    }
    float Determinant() const { return Vec2::Cross(ex, ey); }
    // False (and `out` untouched) when the map is degenerate (a zero scale).
    bool Inverse(UiAffine& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        Vec2 ix{ey.y / det, -ex.y / det};
        Vec2 iy{-ey.x / det, ex.x / det};
        out.ex = ix;
        out.ey = iy;
        out.origin = -(ix * origin.x + iy * origin.y);
        return true;
    }

    static UiAffine Translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    // Translate to `t`, rotate by `degrees` counter-clockwise, scale by `s` (applied first).
    static UiAffine TRS(Vec2 t, float degrees, Vec2 s) {
        float c = 1, sn = 0;  // most elements never turn: no trigonometry for them
        if (degrees != 0) {
            const float r = degrees * kDegToRad;
            c = std::cos(r);
            sn = std::sin(r);
        }
        return {Vec2{c, sn} * s.x, Vec2{-sn, c} * s.y, t};
    }
};

}  // namespace engine

/*
 * Builds shape outlines as polygons and cuts them down to the part to be shown. Curves become
 * short straight segments; ClipToHalfPlane keeps one side of a line, and RadialSweep keeps a wedge
 * around the rectangle's centre, finding its two cut edges with RayExit. The last point of an
 * outline joins the first without being repeated, which is why the loops over edges wrap with (i +
 * 1) % n. The functions share no state, and the two that cut return an empty list when nothing is
 * left.
 */
#include "engine/ui/shape_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Curves are cut into segments of about this many canvas units (about 5 pixels on a phone).
constexpr float kSegmentLength = 10;
constexpr float kTwoPi = 2 * kPi;

// fmod keeps the sign of its input, so a negative angle needs one more turn: -90 degrees becomes
// 270.
float WrapAngle(float a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

// Nearest point where the ray from the origin along `dir` leaves the polygon (the polygon is
// star-shaped around the origin, so there is one).
Vec2 RayExit(const std::vector<Vec2>& polygon, Vec2 dir) {
    float best = std::numeric_limits<float>::infinity();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        Vec2 e = b - a;
        float denom = Vec2::Cross(dir, e);
        // An edge parallel to the ray has no single crossing; its neighbours supply the hit at
        // their shared corner.
        if (std::fabs(denom) < 1e-12f) continue;
        // origin + t * dir == a + u * e
        float t = Vec2::Cross(a, e) / denom;
        float u = Vec2::Cross(a, dir) / denom;
        // The slack on `u` keeps a ray through a corner from slipping between the two edges that
        // meet there.
        if (t >= 0 && u >= -1e-6f && u <= 1 + 1e-6f) best = std::min(best, t);
    }
    return std::isfinite(best) ? dir * best : Vec2{};
}

}  // namespace

std::vector<Vec2> RoundedRectOutline(Vec2 min, Vec2 size, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    const Vec2 max = min + size;
    if (r <= 0) return {min, {max.x, min.y}, max, {min.x, max.y}};
    // A quarter arc of radius 24 is 37.7 units long, which gives 4 segments and 5 points per
    // corner.
    const int perCorner =
        std::clamp(static_cast<int>(std::ceil(r * kPi * 0.5f / kSegmentLength)), 2, 16);
    const Vec2 centers[4] = {{max.x - r, min.y + r},
                             {max.x - r, max.y - r},
                             {min.x + r, max.y - r},
                             {min.x + r, min.y + r}};
    std::vector<Vec2> out;
    out.reserve(4 * (perCorner + 1));
    for (int c = 0; c < 4; ++c) {
        // Corners run counterclockwise (y up) from the bottom right, whose arc goes from -90 to 0
        // degrees. `centers` must keep this order.
        const float start = -kPi * 0.5f + c * kPi * 0.5f;
        for (int k = 0; k <= perCorner; ++k) {
            float a = start + (kPi * 0.5f) * k / perCorner;
            out.push_back(centers[c] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    }
    return out;
}

std::vector<Vec2> EllipseOutline(Vec2 min, Vec2 size) {
    const Vec2 half = size * 0.5f, center = min + half;
    // Uses pi * (a + b) as the perimeter, exact for a circle: 200 by 100 gives 471 units and 48
    // segments.
    const int segments = std::clamp(
        static_cast<int>(std::ceil(kPi * (std::fabs(half.x) + std::fabs(half.y)) / kSegmentLength)),
        16, 128);
    std::vector<Vec2> out;
    out.reserve(segments);
    for (int k = 0; k < segments; ++k) {
        float a = kTwoPi * k / segments;
        out.push_back(center + Vec2{std::cos(a) * half.x, std::sin(a) * half.y});
    }
    return out;
}

// Keeps the points where dot(normal, p) <= limit.
std::vector<Vec2> ClipToHalfPlane(const std::vector<Vec2>& polygon, Vec2 normal, float limit) {
    std::vector<Vec2> out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        float da = Vec2::Dot(normal, a) - limit, db = Vec2::Dot(normal, b) - limit;
        if (da <= 0) out.push_back(a);
        // Strict signs on both ends keep a point lying on the line from being added twice. For
        // distances -5 and 5 the cut falls at 0.5, halfway along the edge.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out.size() >= 3 ? out : std::vector<Vec2>{};
}

// The polygon must be star-shaped around the rectangle's centre. Starting at 90 degrees,
// clockwise, with amount 0.25 on a full rectangle, the result is the centre, the top middle, the
// top right corner and the right middle. The points follow the sweep, so `clockwise` also sets
// their winding.
std::vector<Vec2> RadialSweep(const std::vector<Vec2>& polygon, Vec2 rectMin, Vec2 rectSize,
                              float startDegrees, float amount, bool clockwise) {
    if (polygon.size() < 3 || amount <= 0 || rectSize.x == 0 || rectSize.y == 0) return {};
    if (amount >= 1) return polygon;
    const Vec2 center = rectMin + rectSize * 0.5f;
    // Work in the rectangle's own proportions: a unit square around the origin.
    std::vector<Vec2> q;
    q.reserve(polygon.size());
    for (Vec2 p : polygon)
        q.push_back({(p.x - center.x) / rectSize.x, (p.y - center.y) / rectSize.y});

    const float start = WrapAngle(startDegrees * kDegToRad);
    const float extent = amount * kTwoPi;
    auto relative = [&](float a) {
        return clockwise ? WrapAngle(start - a) : WrapAngle(a - start);
    };
    auto direction = [&](float rel) {
        float a = clockwise ? start - rel : start + rel;
        return Vec2{std::cos(a), std::sin(a)};
    };

    std::vector<std::pair<float, Vec2>> inside;
    for (Vec2 p : q) {
        // A point on the centre has no direction, and the centre is added to the sweep anyway.
        if (p.LengthSquared() < 1e-12f) continue;
        float rel = relative(std::atan2(p.y, p.x));
        // Points on either cut direction are left out because RayExit supplies them.
        if (rel > 1e-6f && rel < extent - 1e-6f) inside.emplace_back(rel, p);
    }
    std::sort(inside.begin(), inside.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Vec2> sweep;
    sweep.reserve(inside.size() + 3);
    sweep.push_back({0, 0});
    sweep.push_back(RayExit(q, direction(0)));
    for (const auto& [rel, p] : inside) sweep.push_back(p);
    sweep.push_back(RayExit(q, direction(extent)));

    for (Vec2& p : sweep) p = center + Vec2{p.x * rectSize.x, p.y * rectSize.y};
    return sweep;
}

// Signed, by the shoelace sum: positive for counterclockwise points with y up, negative for
// clockwise. Fewer than three points give 0.
float PolygonArea(const std::vector<Vec2>& polygon) {
    float twice = 0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) twice += Vec2::Cross(polygon[i], polygon[(i + 1) % n]);
    return twice * 0.5f;
}

}  // namespace engine

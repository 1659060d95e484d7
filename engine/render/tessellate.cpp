/*
 * Turns outlines and polylines into triangle lists by plain geometry, with no state kept between
 * calls. The functions that make triangles append to the caller's vector and leave its earlier
 * contents in place. CirclePoints and RoundedRectPoints produce convex outlines, which
 * FanTriangles can split directly, while TriangulatePolygon clips ears and so also takes concave
 * ones. TriangulatePolygon and StrokePolyline first pass their input through Distinct, because an
 * edge of zero length has no direction to turn from or offset along.
 */
#include "engine/render/tessellate.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Drops repeated points (including a last point equal to the first).
std::vector<Vec2> Distinct(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    // Each point is compared with the last one kept, not with its neighbour in the input. The
    // limit is a squared distance, so points within about 1e-6 of each other count as the same.
    for (Vec2 p : points)
        if (out.empty() || (p - out.back()).LengthSquared() > 1e-12f) out.push_back(p);
    // Loops because several points at the end may lie on the first one.
    if (closed)
        while (out.size() > 1 && (out.front() - out.back()).LengthSquared() <= 1e-12f)
            out.pop_back();
    return out;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so that a reflex vertex
    // touching a candidate ear blocks it.
    return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 &&
           Vec2::Cross(a - c, p - c) >= 0;
}

// True when segments ab and cd cross at a point inside both (touching ends do not count).
bool ProperlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // d1 and d2 tell on which side of ab the points c and d lie, d3 and d4 the same for a and b
    // against cd. A zero means an end touches the other line, which is not a crossing.
    const float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    const float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Quadratic, so only outlines small enough to check every frame are checked.
constexpr size_t kMaxCrossingCheck = 256;

bool CrossesItself(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    // Below 4 points every pair of edges shares a corner. For larger outlines than the limit,
    // false means only that nothing was checked.
    if (n < 4 || n > kMaxCrossingCheck) return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (ProperlyCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// A quarter turn counter-clockwise in a y-up space: (1, 0) becomes (0, 1).
Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

}  // namespace

// Sums the cross products of neighbouring points, closing edge included. The unit square (0,0),
// (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, halved to 1.
float SignedArea(const std::vector<Vec2>& points) {
    float twice = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i)
        twice += Vec2::Cross(points[i], points[(i + 1) % n]);
    return twice * 0.5f;
}

bool TriangulatePolygon(const std::vector<Vec2>& points, std::vector<Vec2>& out) {
    std::vector<Vec2> p = Distinct(points, true);
    // An outline that shrinks to a point or a line has no area, which is not treated as an error.
    if (p.size() < 3) return true;
    // Everything below relies on counter-clockwise order: a positive turn then means a convex
    // corner, and InTriangle expects it.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    // Scale the collinearity tolerance to the polygon so pixel and world inputs behave alike.
    float extent = 0;
    for (Vec2 q : p) extent = std::max({extent, std::fabs(q.x - p[0].x), std::fabs(q.y - p[0].y)});
    // A cross product grows with the square of the size, so the tolerance does too: an extent of
    // 100 gives 0.001.
    const float eps = extent * extent * 1e-7f;

    // Holds indices into p, so cutting a corner removes one index and never moves the points.
    std::vector<size_t> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    bool simple = !CrossesItself(p);
    size_t i = 0, sinceLastCut = 0;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        const size_t ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
        const Vec2 a = p[ia], b = p[ib], c = p[ic];
        const float turn = Vec2::Cross(b - a, c - b);
        bool cut = false;
        if (std::fabs(turn) <= eps) {
            // Collinear (or a zero-width spike): removing it changes no area.
            ring.erase(ring.begin() + static_cast<long>(i % n));
            sinceLastCut = 0;
            // When the last index was removed, i now equals the new ring size; the % n above wraps
            // it back to the start.
            continue;
        }
        if (turn > 0) {
            cut = true;
            for (size_t k = 0; k < n && cut; ++k) {
                const size_t ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                const Vec2 q = p[ik];
                // Distinct removes only neighbouring repeats. An outline may return to the same
                // place later, and such a point must not block an ear whose corner it shares.
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) cut = false;
            }
        }
        // This also guarantees an end: a corner is removed at least once per lap.
        if (!cut && sinceLastCut >= n) {
            // A whole lap without an ear: the outline crosses itself. Cut anyway so that the
            // shape still shows, and report it.
            simple = false;
            cut = true;
        }
        if (cut) {
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            sinceLastCut = 0;
        } else {
            ++i;
            ++sinceLastCut;
        }
        if (!ring.empty()) i %= ring.size();
    }
    if (ring.size() == 3) {
        const Vec2 a = p[ring[0]], b = p[ring[1]], c = p[ring[2]];
        // What is left may be flat, in which case it adds no triangle.
        if (std::fabs(Vec2::Cross(b - a, c - b)) > eps) out.insert(out.end(), {a, b, c});
    }
    return simple;
}

int CircleSegments(float radiusPixels) {
    const float r = std::isfinite(radiusPixels) ? std::fabs(radiusPixels) : 0;
    // A radius of 50 gives 104.7, rounded up to 105. A radius of 5 gives 11, raised to 12, and one
    // of 200 gives 419, cut to 256.
    return std::clamp(static_cast<int>(std::ceil(2 * kPi * r / 3.0f)), 12, 256);
}

std::vector<Vec2> CirclePoints(Vec2 center, float radius, int segments) {
    std::vector<Vec2> out;
    segments = std::max(segments, 3);
    out.reserve(static_cast<size_t>(segments));
    for (int k = 0; k < segments; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
        out.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> RoundedRectPoints(Vec2 center, Vec2 size, float cornerRadius, float rotation,
                                    int segmentsPerCorner) {
    const Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // A 100 by 40 rectangle with a corner radius of 30 gets 20, which turns its short sides into
    // half circles. A negative radius gives square corners.
    const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    const int steps = r > 0 ? std::max(segmentsPerCorner, 1) : 0;
    const Vec2 inner{half.x - r, half.y - r};
    // Corner centres counter-clockwise starting bottom-right, each arc spanning 90 degrees.
    const Vec2 corners[4] = {
        {inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}};
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(4 * (steps + 1)));
    for (int c = 0; c < 4; ++c) {
        // The arcs start at -90, 0, 90 and 180 degrees, so each one ends in the direction where
        // the next begins, and the straight sides lie between them.
        const float start = (static_cast<float>(c) - 1) * kPi * 0.5f;
        for (int k = 0; k <= steps; ++k) {
            const float a =
                start + kPi * 0.5f * static_cast<float>(k) / static_cast<float>(std::max(steps, 1));
            const Vec2 local = corners[c] + Vec2{std::cos(a), std::sin(a)} * r;
            out.push_back(center + local.Rotated(rotation));
            if (steps == 0) break;
        }
    }
    return out;
}

void FanTriangles(const std::vector<Vec2>& convex, std::vector<Vec2>& out) {
    // Written as k + 1 < size because size - 1 would wrap around on an empty outline.
    for (size_t k = 1; k + 1 < convex.size(); ++k)
        out.insert(out.end(), {convex[0], convex[k], convex[k + 1]});
}

void StrokePolyline(const std::vector<Vec2>& points, float width, bool closed,
                    std::vector<Vec2>& out) {
    const std::vector<Vec2> p = Distinct(points, closed);
    const size_t n = p.size();
    if (n < 2 || !(width > 0)) return;
    // Two points cannot enclose anything; closing them would draw the same segment there and back.
    if (closed && n < 3) closed = false;
    const float hw = width * 0.5f;
    const size_t segments = closed ? n : n - 1;
    auto normal = [&](size_t s) { return Perp((p[(s + 1) % n] - p[s]).Normalized()); };

    // Left/right edge points where each vertex's incoming and outgoing segments meet.
    struct Join {
        Vec2 leftIn, rightIn, leftOut, rightOut;
    };
    std::vector<Join> joins(n);
    for (size_t v = 0; v < n; ++v) {
        const bool hasIn = closed || v > 0;
        const bool hasOut = closed || v + 1 < n;
        // An open end has only one segment and uses its normal twice, which gives the butt end.
        const Vec2 nIn = hasIn ? normal((v + n - 1) % n) : normal(v);
        const Vec2 nOut = hasOut ? normal(v) : nIn;
        Join& j = joins[v];
        const Vec2 sum = nIn + nOut;
        const float miterCos = sum.Length() * 0.5f;  // cos of half the turn
        // The miter reaches hw / miterCos from the vertex. A 90 degree turn has miterCos 0.707 and
        // reaches 1.41 * hw; at the limit of 0.25 it would reach 4 * hw, twice the width.
        if (hasIn && hasOut && miterCos > 0.25f) {
            const Vec2 m = sum.Normalized() * (hw / miterCos);
            j = {p[v] + m, p[v] - m, p[v] + m, p[v] - m};
        } else {
            j = {p[v] + nIn * hw, p[v] - nIn * hw, p[v] + nOut * hw, p[v] - nOut * hw};
            if (hasIn && hasOut) {
                // One of these two triangles fills the gap on the outer side of the turn. Both are
                // added, so the side need not be worked out.
                out.insert(out.end(), {p[v], j.leftIn, j.leftOut});
                out.insert(out.end(), {p[v], j.rightIn, j.rightOut});
            }
        }
    }
    // Each segment is a quad from the outgoing edge of its first join to the incoming edge of the
    // next, so all joins must be computed beforehand.
    for (size_t s = 0; s < segments; ++s) {
        const Join& a = joins[s];
        const Join& b = joins[(s + 1) % n];
        out.insert(out.end(), {a.leftOut, a.rightOut, b.rightIn});
        out.insert(out.end(), {a.leftOut, b.rightIn, b.leftIn});
    }
}

}  // namespace engine

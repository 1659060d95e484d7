#include "engine/liquid/liquid_mesher.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {

// Beyond this many grid corners per kernel side a particle is almost surely a unit mistake.
constexpr float kMaxKernelCells = 256;

// A small disc as triangles, inside the particle it sits on.
void Disc(std::vector<Vec2>& tri, Vec2 c, float r) {
    constexpr int kSegments = 8;
    Vec2 prev{c.x + r, c.y};
    for (int k = 1; k <= kSegments; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / kSegments;
        const Vec2 next{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        tri.insert(tri.end(), {c, prev, next});
        prev = next;
    }
}

// A number in [0, 1) of its own for each particle index, the same every frame.
float IndexHash01(uint32_t i) {
    uint32_t h = i * 0x9E3779B1u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

uint32_t ColorKey(Color c) {
    return (uint32_t{c.R8()} << 24) | (uint32_t{c.G8()} << 16) | (uint32_t{c.B8()} << 8) | c.A8();
}

}  // namespace

LiquidMesher::LiquidMesher(const LiquidMeshDef& def) : def_(def) {
    Validate();
}

void LiquidMesher::Validate() {
    if (!(def_.cellSize > 0) || !std::isfinite(def_.cellSize)) {
        log::Error("LiquidMesher: cellSize {} must be > 0; using 0.1", def_.cellSize);
        def_.cellSize = 0.1f;
    }
    if (!(def_.reach > 1) || !std::isfinite(def_.reach)) {
        log::Error("LiquidMesher: reach {} must be > 1; using 2", def_.reach);
        def_.reach = 2;
    }
    if (!(def_.glowScale > 0)) {
        log::Error("LiquidMesher: glowScale {} must be > 0; using 1.6", def_.glowScale);
        def_.glowScale = 1.6f;
    }
    if (!(def_.glowCellScale >= 1)) {
        log::Error("LiquidMesher: glowCellScale {} must be >= 1; using 2", def_.glowCellScale);
        def_.glowCellScale = 2;
    }
    if (!(def_.bandPeriod > 0)) {
        log::Error("LiquidMesher: bandPeriod {} must be > 0; using 1.4", def_.bandPeriod);
        def_.bandPeriod = 1.4f;
    }
    if (!(def_.bridgeFrom > 0) || !(def_.bridgeMax >= def_.bridgeFrom) ||
        !(def_.thinnest > 0 && def_.thinnest <= 1)) {
        log::Error(
            "LiquidMesher: bridgeFrom {}, bridgeMax {}, thinnest {} must be > 0, >= "
            "bridgeFrom and in (0, 1]; using 2.5, 6, 0.45",
            def_.bridgeFrom, def_.bridgeMax, def_.thinnest);
        def_.bridgeFrom = 2.5f;
        def_.bridgeMax = 6;
        def_.thinnest = 0.45f;
    }
    // The kernel (1 - d^2/R^2)^2 equals the threshold at d = radius = R / reach, so a lone
    // particle's blob has exactly its radius.
    float k = 1 - 1 / (def_.reach * def_.reach);
    threshold_ = k * k;
}

LiquidMeshPiece& LiquidMesher::NextPiece(LiquidPart part, Color color) {
    if (used_ == pieces_.size()) pieces_.emplace_back();
    LiquidMeshPiece& p = pieces_[used_++];
    p.part = part;
    p.color = color;
    p.triangles.clear();
    return p;
}

void LiquidMesher::FindBridges(std::span<const LiquidParticle> particles) {
    const std::vector<int>& members = groups_[0].members;
    follows_.assign(members.size(), -1);
    drawnRadius_.resize(members.size());
    for (size_t m = 0; m < members.size(); ++m) drawnRadius_[m] = particles[members[m]].radius;
    for (size_t m = 0; m < members.size(); ++m) {
        const LiquidParticle& p = particles[members[m]];
        const float speed = p.velocity.Length();
        if (!(speed > def_.stretchFrom) || !std::isfinite(speed)) continue;
        const Vec2 back = p.velocity * (-1 / speed);
        // The nearest particle behind it (within 60 degrees of straight back). One closer than
        // bridgeFrom, in any direction, means the particle is still in the body.
        const float from = def_.bridgeFrom * p.radius, most = def_.bridgeMax * p.radius;
        float nearest = most * most;
        int best = -1;
        bool inBody = false;
        for (size_t o = 0; o < members.size() && !inBody; ++o) {
            if (o == m) continue;
            const Vec2 d = particles[members[o]].position - p.position;
            const float d2 = d.LengthSquared();
            if (d2 < from * from) {
                if (Vec2::Dot(d, back) > 0) inBody = true;
                continue;
            }
            if (d2 >= nearest || Vec2::Dot(d, back) < 0.5f * std::sqrt(d2)) continue;
            nearest = d2;
            best = static_cast<int>(o);
        }
        if (inBody || best < 0) continue;
        follows_[m] = best;
        // The bridge holds the particle's share of the stream: thinner the farther apart.
        const float gap = std::sqrt(nearest);
        drawnRadius_[m] = p.radius * std::max(def_.thinnest, std::sqrt(from / gap));
    }
}

void LiquidMesher::SplatGroup(const Group& g, std::span<const LiquidParticle> particles,
                              float scale, float cellSize, bool bridges) {
    field_.Reset(cellSize);
    if (bridges) FindBridges(particles);
    for (size_t m = 0; m < g.members.size(); ++m) {
        const LiquidParticle& p = particles[g.members[m]];
        if (!bridges || follows_[m] < 0) {
            field_.Splat(p.position, p.radius * scale * def_.reach);
            continue;
        }
        // The bridge runs to the edge of the followed particle's own blob, not its centre, so
        // that the joint does not bead where two kernels would add.
        const size_t o = static_cast<size_t>(follows_[m]);
        const Vec2 to = particles[g.members[o]].position;
        const float gap = Vec2::Distance(p.position, to);
        const float head = drawnRadius_[m] * scale * def_.reach;
        const float tail = drawnRadius_[o] * scale * def_.reach;
        field_.SplatCapsule(p.position, to + (p.position - to) * (drawnRadius_[o] / gap), head,
                            tail);
    }
}

std::span<const LiquidMeshPiece> LiquidMesher::Build(std::span<const LiquidParticle> particles,
                                                     float time) {
    used_ = 0;
    for (size_t g = 0; g < groupsUsed_; ++g) groups_[g].members.clear();
    groupsUsed_ = 0;

    // Group by colour; the live colour is always group 0 (possibly empty).
    uint32_t liveKey = ColorKey(def_.color);
    auto group = [&](uint32_t key, Color color) -> Group& {
        for (size_t g = 0; g < groupsUsed_; ++g)
            if (groups_[g].key == key) return groups_[g];
        if (groupsUsed_ == groups_.size()) groups_.push_back({});
        Group& g = groups_[groupsUsed_++];
        g.key = key;
        g.color = color;
        return g;
    };
    group(liveKey, def_.color);
    int skipped = 0;
    float maxRadius = kMaxKernelCells * def_.cellSize / (2 * def_.reach);
    for (size_t i = 0; i < particles.size(); ++i) {
        const LiquidParticle& p = particles[i];
        if (!(p.radius > 0) || p.radius > maxRadius || !std::isfinite(p.position.x) ||
            !std::isfinite(p.position.y)) {
            ++skipped;
            continue;
        }
        group(ColorKey(p.color), p.color).members.push_back(static_cast<int>(i));
    }
    if (skipped > 0) {
        log::Error(
            "LiquidMesher: skipped {} of {} particles (radius not in (0, {}] or position "
            "not finite)",
            skipped, particles.size(), maxRadius);
    }

    const Group& live = groups_[0];
    if (!live.members.empty()) {
        if (def_.glow) {
            SplatGroup(live, particles, def_.glowScale, def_.cellSize * def_.glowCellScale);
            MarchSquares(field_, threshold_, NextPiece(LiquidPart::Glow, def_.glowColor).triangles);
        }
        SplatGroup(live, particles, 1, def_.cellSize, def_.pour);
        contour_.clear();
        const bool edges = def_.topHighlight || def_.rim;
        MarchSquares(field_, threshold_, NextPiece(LiquidPart::Body, def_.color).triangles,
                     edges ? &contour_ : nullptr);
        if (def_.band) BuildBand(time);
        if (def_.rim) BuildEdge(LiquidPart::Rim, def_.rimColor, def_.rimWidth, -2);
        if (def_.topHighlight)
            BuildEdge(LiquidPart::Highlight, def_.highlightColor, def_.highlightWidth,
                      def_.highlightMinUp);
        if (def_.bubbles) BuildBubbles(particles, time);
        if (def_.foam) BuildFoam(particles);
        if (def_.spray) BuildSpray(particles);
    }
    for (size_t g = 1; g < groupsUsed_; ++g) {
        SplatGroup(groups_[g], particles, 1, def_.cellSize);
        MarchSquares(field_, threshold_, NextPiece(LiquidPart::Body, groups_[g].color).triangles);
    }
    // Leave out what came out empty (a glow of nothing, a band outside the blob).
    size_t kept = 0;
    for (size_t i = 0; i < used_; ++i) {
        if (pieces_[i].triangles.empty()) continue;
        if (kept != i) std::swap(pieces_[kept], pieces_[i]);
        ++kept;
    }
    used_ = kept;
    return Pieces();
}

void LiquidMesher::BuildBand(float time) {
    // The band is where the blob and a set of slanted stripes overlap: contour
    // min(density - threshold, stripe) at zero. The stripe value is the distance inside the
    // nearest stripe (negative outside), which is linear across a cell, so edges stay exact.
    // The body is already meshed, so the field is rewritten in place.
    float cell = def_.cellSize;
    float norm = 1 / std::sqrt(1 + def_.bandSlant * def_.bandSlant);
    float shift = def_.bandSpeed * time;
    for (DensityField::Tile& t : field_.Tiles()) {
        for (int lj = 0; lj < DensityField::kTile; ++lj) {
            float y = (t.ty * DensityField::kTile + lj) * cell;
            for (int li = 0; li < DensityField::kTile; ++li) {
                float x = (t.tx * DensityField::kTile + li) * cell;
                float s = (y + def_.bandSlant * x) * norm - shift;
                float d = s - def_.bandPeriod * std::round(s / def_.bandPeriod);
                float stripe = def_.bandHalfWidth - std::fabs(d);
                float& v = t.values[lj * DensityField::kTile + li];
                v = std::min(v - threshold_, stripe);
            }
        }
    }
    field_.SetBackground(-threshold_);
    MarchSquares(field_, 0, NextPiece(LiquidPart::Band, def_.bandColor).triangles);
}

void LiquidMesher::BuildEdge(LiquidPart part, Color color, float width, float minUp) {
    std::vector<Vec2>& tri = NextPiece(part, color).triangles;
    for (const ContourSegment& s : contour_) {
        if (s.normal.y < minUp) continue;
        Vec2 in = s.normal * -width;
        tri.insert(tri.end(), {s.a, s.b, s.b + in, s.a, s.b + in, s.a + in});
    }
}

void LiquidMesher::BuildBubbles(std::span<const LiquidParticle> particles, float time) {
    std::vector<Vec2>& tri = NextPiece(LiquidPart::Bubbles, def_.bubbleColor).triangles;
    const float period = def_.bubblePeriod > 0 ? def_.bubblePeriod : 1.8f;
    for (int index : groups_[0].members) {
        const float h = IndexHash01(static_cast<uint32_t>(index));
        if (h >= def_.bubbleShare) continue;
        // Each bubble swells for most of its period, then is gone until the next.
        const float phase = std::fmod(time / period + h * 37.0f, 1.0f);
        if (phase > 0.75f) continue;
        const LiquidParticle& p = particles[index];
        Disc(tri, p.position + Vec2{0, p.radius * 0.2f}, p.radius * (0.2f + 0.55f * phase / 0.75f));
    }
}

void LiquidMesher::BuildFoam(std::span<const LiquidParticle> particles) {
    std::vector<Vec2>& tri = NextPiece(LiquidPart::Foam, def_.foamColor).triangles;
    for (int index : groups_[0].members) {
        const LiquidParticle& p = particles[index];
        if (std::fabs(p.velocity.x) < def_.foamSpeed && p.velocity.y < def_.foamSpeed * 0.6f)
            continue;
        Disc(tri, p.position, p.radius * 0.6f);
    }
}

void LiquidMesher::BuildSpray(std::span<const LiquidParticle> particles) {
    std::vector<Vec2>& tri = NextPiece(LiquidPart::Spray, def_.sprayColor).triangles;
    for (int index : groups_[0].members) {
        const LiquidParticle& p = particles[index];
        if (p.velocity.y < def_.splashSpeed) continue;
        // Two or three droplets flung ahead of the rising drop, fanned to either side, farther
        // and smaller the faster it rises; each particle keeps its own fan from frame to frame.
        const float h = IndexHash01(static_cast<uint32_t>(index) * 7u + 3u);
        const int count = 2 + (h > 0.5f ? 1 : 0);
        const float speed = p.velocity.Length();
        const Vec2 dir = p.velocity * (1 / speed);
        const Vec2 side{-dir.y, dir.x};
        const float reach = std::min(speed * 0.05f, 2.5f * p.radius);
        for (int k = 0; k < count; ++k) {
            const float spread =
                (static_cast<float>(k) - 0.5f * static_cast<float>(count - 1) + (h - 0.5f) * 0.6f) *
                0.9f;
            const float ahead = p.radius * 1.1f + reach * (0.6f + 0.4f * ((k + 1) % 2));
            Disc(tri, p.position + dir * ahead + side * (spread * p.radius),
                 p.radius * (0.32f - 0.06f * static_cast<float>(k)));
        }
    }
}

void LiquidMesher::AppendTo(DrawList& list, int sortingLayer, int order) const {
    for (const LiquidMeshPiece& p : Pieces()) {
        DrawShape s;
        s.kind = ShapeKind::Triangles;
        s.points = p.triangles;
        s.fill = p.color;
        s.sortingLayer = sortingLayer;
        s.order = order;
        list.Add(std::move(s));
    }
}

}  // namespace engine

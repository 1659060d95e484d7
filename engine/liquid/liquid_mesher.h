#pragma once
// Builds the merged look of a liquid from its particles: every particle adds a smooth
// (metaball) kernel to a density field, and the part of the field above a threshold is
// filled with triangles. Particles are meshed in groups of equal colour, so particles that
// turned to stone show as stone and never merge with the live liquid.
//
// Extras for the live colour only: a glow (a larger translucent blob behind), a slowly moving
// brighter band clipped to the blob, a light top edge, bubbles that swell and burst inside
// the blob (lava), and foam on the drops that splash (thrown sideways or up, as a landing
// liquid's are; a pour falling straight down stays clear). Stone never glows.
//
// A pour: where the moving particles of a stream have drawn apart (farther than a merged blob
// reaches), each is joined to the one it follows by a bridge whose width keeps the liquid's
// area, so a falling stream reads as one rope that narrows as it stretches, and a drop that
// falls farther behind than bridgeMax breaks off as a round drop. A body that moves as one
// (its particles still close) is drawn as it is at rest. Drops thrown up where the liquid
// lands break into spray, and a lighter rim runs all round the outline. All of it is drawing
// only; the particles' bodies are untouched.
//
// The mesher keeps its scratch memory between frames; one mesher per liquid body.

#include <span>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/liquid/density_field.h"
#include "engine/liquid/marching_squares.h"
#include "engine/math/vec.h"

namespace engine {

struct LiquidParticle {
    Vec2 position;
    float radius = 0.1f;  // a lone particle's blob has this radius; must be > 0
    Color color{1, 1, 1, 1};
    Vec2 velocity;  // world units per second (only foam reads it)
};

struct LiquidMeshDef {
    Color color{1, 1, 1, 1};  // the live liquid's colour; other colours form their own groups
    // Grid step in world units. Keep it at or below half the particle radius for a round
    // outline; an edge pixel count of 3 to 5 per cell looks smooth.
    float cellSize = 0.1f;
    // How far a particle's kernel reaches, in radii; more reach merges from farther. > 1.
    float reach = 2;

    bool glow = false;
    Color glowColor{1, 1, 1, 0.4f};
    float glowScale = 1.6f;   // glow blob radius relative to the liquid's
    float glowCellScale = 2;  // the soft glow is meshed on a grid this many times coarser

    bool band = false;
    Color bandColor{1, 1, 1, 1};
    float bandPeriod = 1.4f;      // world distance between bands
    float bandHalfWidth = 0.12f;  // world units
    float bandSpeed = 0.12f;      // world units per second, upward along the band normal
    float bandSlant = 0.35f;      // bands tilt: they follow y + slant * x = const

    bool topHighlight = false;
    Color highlightColor{1, 1, 1, 1};
    float highlightWidth = 0.05f;  // world units, drawn inward from the outline
    float highlightMinUp = 0.5f;   // outline pieces whose normal's y is at least this

    bool bubbles = false;
    Color bubbleColor{1, 1, 1, 1};
    float bubbleShare = 0.12f;  // of the particles, each carries a bubble now and then
    float bubblePeriod = 1.8f;  // seconds from one bubble to the next on a particle

    bool foam = false;
    Color foamColor{1, 1, 1, 1};
    float foamSpeed = 1.1f;  // sideways speed (or upward, at 0.6 of it) that throws up foam

    bool rim = false;
    Color rimColor{1, 1, 1, 1};
    float rimWidth = 0.025f;  // world units, drawn inward from the whole outline

    bool pour = false;
    float stretchFrom = 0.8f;  // world units per second; slower particles are never bridged
    float bridgeFrom = 2.5f;   // gap to the particle followed, in radii, where bridging starts
    float bridgeMax = 6;       // ...and beyond which the drop breaks off
    float thinnest = 0.45f;    // a bridged particle's drawn radius never goes below this share

    bool spray = false;  // drops thrown up at splashSpeed or faster break into spray
    Color sprayColor{1, 1, 1, 1};
    float splashSpeed = 1.3f;  // upward, world units per second
};

enum class LiquidPart { Glow, Body, Band, Rim, Highlight, Bubbles, Foam, Spray };

struct LiquidMeshPiece {
    LiquidPart part = LiquidPart::Body;
    Color color;
    std::vector<Vec2> triangles;  // 3 points per triangle
};

class LiquidMesher {
  public:
    // Bad fields are logged and replaced by safe values.
    explicit LiquidMesher(const LiquidMeshDef& def);

    const LiquidMeshDef& Def() const { return def_; }

    // Rebuilds the mesh. `time` (seconds) moves the band. Particles with a radius that is not
    // > 0, a non-finite position, or a kernel too large for the grid are skipped and logged.
    // Returns the pieces in drawing order: glow, live body, band, rim, top edge, bubbles, foam,
    // spray, then one body per other colour in order of first appearance. Empty pieces are
    // left out.
    std::span<const LiquidMeshPiece> Build(std::span<const LiquidParticle> particles, float time);
    std::span<const LiquidMeshPiece> Pieces() const { return {pieces_.data(), used_}; }

    // Appends the last built pieces as Triangles shapes with the given sort key.
    void AppendTo(DrawList& list, int sortingLayer, int order) const;

  private:
    struct Group {
        uint32_t key;
        Color color;
        std::vector<int> members;
    };

    void Validate();
    // The live group is drawn with its bridges when the def pours; stone and other groups are
    // not.
    void SplatGroup(const Group& g, std::span<const LiquidParticle> particles, float scale,
                    float cellSize, bool bridges = false);
    // For each member of the live group: the member it follows in a stream (or -1) and its
    // drawn radius.
    void FindBridges(std::span<const LiquidParticle> particles);
    LiquidMeshPiece& NextPiece(LiquidPart part, Color color);
    void BuildBand(float time);
    void BuildEdge(LiquidPart part, Color color, float width, float minUp);
    void BuildSpray(std::span<const LiquidParticle> particles);
    void BuildBubbles(std::span<const LiquidParticle> particles, float time);
    void BuildFoam(std::span<const LiquidParticle> particles);

    LiquidMeshDef def_;
    float threshold_ = 0;
    DensityField field_;
    std::vector<ContourSegment> contour_;
    std::vector<int> follows_;
    std::vector<float> drawnRadius_;
    std::vector<Group> groups_;
    size_t groupsUsed_ = 0;
    std::vector<LiquidMeshPiece> pieces_;
    size_t used_ = 0;
};

}  // namespace engine

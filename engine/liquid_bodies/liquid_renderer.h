#pragma once
// Draws the particles of the LiquidEmitter on the same object as one merged blob (marching
// squares over a metaball field, engine/liquid/liquid_mesher.h), one group per particle colour:
// the live liquid in the emitter's colour, with its glow, band, rim and top edge, pouring and
// splashing as its bodies move, and particles
// whose colour changed (stone) as blobs of their own colour.
//
// Only particles on active objects count. The mesh settings are read at the first draw; the
// band moves with scaled game time.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/liquid/liquid_mesher.h"
#include "engine/math/vec.h"
#include "engine/sprite/draw_source.h"

namespace engine {

class LiquidEmitter;

class LiquidRenderer : public Component, public DrawSource {
  public:
    // --- tunables ---
    float cellSize = 0.05f;  // at most half the particle radius for a round outline
    float reach = 2;
    bool glow = false;
    Color glowColor{1, 1, 1, 0.4f};
    bool band = false;
    Color bandColor{1, 1, 1, 1};
    bool topHighlight = false;
    Color highlightColor{1, 1, 1, 1};
    bool bubbles = false;
    Color bubbleColor{1, 1, 1, 1};
    bool foam = false;  // splashing drops (their bodies' velocity) show foam
    Color foamColor{1, 1, 1, 1};
    bool rim = false;  // a lighter line all round the outline
    Color rimColor{1, 1, 1, 1};
    bool pour = false;   // moving drops drawn stretched back along their velocity
    bool spray = false;  // drops thrown up where the liquid lands break into spray
    Color sprayColor{1, 1, 1, 1};
    int sortingLayer = 0;  // engine/render/sorting_layers.h; templates write it by name
    int order = 0;

    // Meshes the current particles and returns the pieces (see LiquidMesher::Build). Empty
    // without an emitter on the object (logged once).
    std::span<const LiquidMeshPiece> BuildMesh();

    // DrawSource
    void EmitDraw(DrawList& out) override;

  private:
    LiquidEmitter* Emitter();

    std::optional<LiquidMesher> mesher_;
    std::vector<LiquidParticle> scratch_;
    bool reportedNoEmitter_ = false;
};

}  // namespace engine

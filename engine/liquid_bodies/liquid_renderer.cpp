/*
 * Collects the emitter's active drops into a particle list and has a LiquidMesher turn it into
 * mesh pieces. Drawing runs the whole path again on each call: EmitDraw calls BuildMesh, which
 * refreshes scratch_ and rebuilds, and then the mesher appends its result to the draw list.
 */
#include "engine/liquid_bodies/liquid_renderer.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/liquid_bodies/liquid_emitter.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

LiquidEmitter* LiquidRenderer::Emitter() {
    auto* emitter = GetComponent<LiquidEmitter>();
    if (!emitter && !reportedNoEmitter_) {
        reportedNoEmitter_ = true;
        log::Error("{}: LiquidRenderer needs a LiquidEmitter on its object; drawing nothing",
                   Name());
    }
    return emitter;
}

std::span<const LiquidMeshPiece> LiquidRenderer::BuildMesh() {
    LiquidEmitter* emitter = Emitter();
    if (!emitter) return {};
    // The settings are copied once, when the mesher is created; later edits to these members don't
    // reach it. sortingLayer and order are not part of the definition and are read at each draw.
    if (!mesher_) {
        LiquidMeshDef def;
        def.color = emitter->color;
        def.cellSize = cellSize;
        def.reach = reach;
        def.glow = glow;
        def.glowColor = glowColor;
        def.band = band;
        def.bandColor = bandColor;
        def.topHighlight = topHighlight;
        def.highlightColor = highlightColor;
        def.bubbles = bubbles;
        def.bubbleColor = bubbleColor;
        def.foam = foam;
        def.foamColor = foamColor;
        def.rim = rim;
        def.rimColor = rimColor;
        def.pour = pour;
        def.spray = spray;
        def.sprayColor = sprayColor;
        mesher_.emplace(def);
    }
    scratch_.clear();
    for (LiquidDrop* d : emitter->Drops()) {
        const Object& o = d->GetObject();
        if (!o.ActiveInHierarchy()) continue;
        Vec2 velocity;
        // Only these effects need motion, so the body lookup is skipped otherwise and velocity
        // stays at its zero default.
        if (foam || pour || spray)
            if (const auto* body = o.GetComponent<Rigidbody2D>()) velocity = body->Velocity();
        scratch_.push_back(
            {o.GetTransform().Position().xy(), d->Radius(), d->GetColor(), velocity});
    }
    return mesher_->Build(scratch_, static_cast<float>(GetWorld().Clock().Time()));
}

void LiquidRenderer::EmitDraw(DrawList& out) {
    // A non-empty result also proves that mesher_ exists, which the dereference below relies on.
    if (BuildMesh().empty()) return;
    mesher_->AppendTo(out, sortingLayer, order);
}

}  // namespace engine

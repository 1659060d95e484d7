/*
 * Converts points into the frame in which a piece's local position is given, and finds the tween
 * system for pieces that move. Both conversions take a world point and pass it through
 * InParentFrame.
 */
#include "game/puzzle/pin_motion.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"

namespace game {
namespace {

engine::Vec3 InParentFrame(const engine::Object& piece, engine::Vec2 world) {
    // A root piece has no parent, so its world point is already local. The piece's own z is kept,
    // so moving to the result does not change its depth.
    engine::Vec2 local =
        piece.Parent() ? piece.Parent()->GetTransform().InverseTransformPoint(world) : world;
    return {local, piece.GetTransform().LocalPosition().z};
}

}  // namespace

engine::TweenSystem* TweensOf(engine::World& world, const char* who) {
    auto* tweens = world.GetServices().Get<engine::TweenSystem>();
    // Null is still returned after the error, so callers must test the result.
    if (!tweens)
        engine::log::Error("{}: the world has no tween system, the piece cannot move", who);
    return tweens;
}

engine::Vec3 MarkerInPieceFrame(const engine::Object& piece, const engine::Object& marker) {
    return InParentFrame(piece, marker.GetTransform().Position().xy());
}

engine::Vec3 PiecePointInParentFrame(const engine::Object& piece, engine::Vec2 pointInPiece) {
    return InParentFrame(piece, piece.GetTransform().TransformPoint(pointInPiece));
}

}  // namespace game

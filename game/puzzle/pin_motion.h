#pragma once
// Small helpers shared by the pieces the player moves (pins, sliders, columns, spikes): the
// world's tween runner and where a marker object sits in a piece's own moving frame.

#include "engine/math/vec.h"

namespace engine {
class Object;
class TweenSystem;
class World;
}  // namespace engine

namespace game {

// The World's tween runner; null (logged with `who`) when the World has none.
engine::TweenSystem* TweensOf(engine::World& world, const char* who);

// `marker`'s position expressed in the frame `piece` moves in (its parent's space, or the
// world for a root piece), keeping the piece's own z. For a marker that is a sibling of the
// piece this is simply the marker's local position.
engine::Vec3 MarkerInPieceFrame(const engine::Object& piece, const engine::Object& marker);

// A point given in `piece`'s own (rotated, scaled) frame, expressed in its parent's space.
engine::Vec3 PiecePointInParentFrame(const engine::Object& piece, engine::Vec2 pointInPiece);

}  // namespace game

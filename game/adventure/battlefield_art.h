#pragma once
// The battlefield's arts, one per band of stages, each drawn from flat shapes: a sky of its
// own (the one gradient the look allows), a far horizon, a mid layer with its landmarks, and
// the ground the fight stands on. Everything that crosses a piece's side edge is periodic in
// the piece's width, so pieces tile without a seam; landmarks stay inside the piece.
//
//   Meadow   day sky and clouds, blue mountains, green hills with round trees, grass on earth
//   Desert   dusk sky, flat-topped mesas, dunes with cacti, rippled sand
//   Snow     pale cold sky and flakes, jagged peaks, snow-capped pines, snow over ice
//   Volcano  night-red sky and embers, smoking volcanoes, black rocks, basalt cracked with lava

#include <string_view>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/math/vec.h"

namespace game {

const std::vector<std::string_view>& BattlefieldArtNames();

// Draws the art `name` with its piece origin at `origin` (world units) on `sortingLayer`.
// False, drawing nothing, for an unknown name.
bool PaintBattlefield(std::string_view name, engine::DrawList& out, engine::Vec2 origin,
                      int sortingLayer);

}  // namespace game

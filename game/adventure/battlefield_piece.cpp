/*
 * Keeps the name of one art, checks new names against the shared list, and passes the name with
 * the object's x and y to the painter whenever a draw is asked for. SetImage stores only names the
 * list holds, which is why EmitDraw does not look at the painter's result.
 */
#include "game/adventure/battlefield_piece.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/sprite/scene_camera.h"
#include "game/adventure/battlefield_art.h"

namespace game {

const std::vector<std::string_view>& BattlefieldPiece::ImageNames() {
    return BattlefieldArtNames();
}

bool BattlefieldPiece::IsImage(std::string_view name) {
    for (std::string_view known : ImageNames())
        if (known == name) return true;
    return false;
}

void BattlefieldPiece::SetImage(std::string_view name) {
    if (!IsImage(name)) {
        std::string known;
        for (std::string_view n : ImageNames())
            known += (known.empty() ? "" : ", ") + std::string(n);
        engine::log::Error("BattlefieldPiece '{}': no art named \"{}\" (known: {})", Name(), name,
                           known);
        return;
    }
    image_ = std::string(name);
}

// Left edge, bottom edge, width, height: an object at (0, 0) gives x -3.6, y -3.5, width 7.2 and
// height 3.9 + 3.5 = 7.4. Rotation and scale are ignored here as they are in EmitDraw.
engine::Rect BattlefieldPiece::WorldBounds() const {
    const engine::Vec3 p = GetTransform().Position();
    return {p.x - kWidth / 2, p.y + kBottom, kWidth, kTop - kBottom};
}

bool BattlefieldPiece::IsVisible() const {
    const engine::Rect bounds = WorldBounds();
    const int layer = GetObject().Layer();
    for (const engine::Camera* camera : GetWorld().FindObjectsOfType<engine::Camera>())
        if (camera->IsLive() && camera->SeesLayer(layer) && camera->IsVisible(bounds)) return true;
    return false;
}

void BattlefieldPiece::EmitDraw(engine::DrawList& out) {
    const engine::Vec3 p = GetTransform().Position();
    PaintBattlefield(image_, out, {p.x, p.y}, sortingLayer_);
}

}  // namespace game

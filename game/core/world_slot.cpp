/*
 * Reports the misuse and returns; callers then use their empty value.
 */
#include "game/core/world_slot.h"

#include "engine/log/log.h"

namespace game {

void LogNoCurrentWorld(const std::string& what) {
    engine::log::Error("{} used with no current world: no World lives on this thread", what);
}

}  // namespace game

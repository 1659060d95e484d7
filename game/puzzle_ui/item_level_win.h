#pragma once
// One marker of the five-level progress display on the win and lose panels, and the rule that
// sets all five from the level number.
//
// A group is five consecutive levels; L = level mod 5 is the position (1..4, 0 for the fifth).
// Marker i stands for position i + 1; the fifth marker always shows icon type 2.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace game {

class ItemLevelWin : public engine::Behaviour {
  public:
    static constexpr int kBossType = 2;
    // The tint of a won marker's icon (140, 140, 140).
    static constexpr float kDoneTint = 140.0f / 255.0f;

    int levelType = 0;  // index into spriteLevelType
    engine::Handle<engine::Image> imgLevelType;
    engine::Handle<engine::Object> tick;  // check mark, shown when done
    bool done = false;
    // The icon of each level type, drawn as the icon's colour.
    std::vector<engine::Color> spriteLevelType;

    // Shows the tick and the grey tint when done; sets the icon of `levelType`.
    void SetImageLevel();
};

// Sets the five markers for `level` as both panels do: marker 4 becomes the boss type, and
// markers before the current position are done (all four ordinary markers at the fifth
// level). Returns the bar fill that goes with it: (done markers - 1) * 0.25, or 0 with none.
// Dead markers are skipped.
float SetItemsLevel(const std::vector<engine::Handle<ItemLevelWin>>& markers, int level);

}  // namespace game

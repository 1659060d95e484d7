/*
 * Ties the names used in templates to the economy's component classes. One call on the registry
 * adds the booster kinds as an enum and then each component type; the calls chained to a
 * registration list the values that can be set by name. These strings are the link to the
 * templates, so renaming one here means renaming it there too.
 */
#include "game/economy/economy_components.h"

#include "engine/templates/component_registry.h"
#include "game/economy/booster_items.h"
#include "game/economy/booster_type.h"
#include "game/economy/btn_x2_speed_puzzle.h"
#include "game/economy/count_down_heart.h"
#include "game/economy/icon_booster.h"
#include "game/economy/x2_shake.h"

namespace game {

void RegisterEconomyComponents(engine::ComponentRegistry& registry) {
    registry.Enum<BoosterType>("BoosterType", {{"None", BoosterType::None},
                                               {"Hp", BoosterType::Hp},
                                               {"Atk", BoosterType::Atk},
                                               {"Def", BoosterType::Def},
                                               {"X2Speed", BoosterType::X2Speed},
                                               {"X2Reward", BoosterType::X2Reward},
                                               {"QuickReward", BoosterType::QuickReward}});
    registry.Register<CountDownHeart>("CountDownHeart");
    registry.Register<BtnX2SpeedPuzzle>("BtnX2SpeedPuzzle");
    // The shake values sit one level down, inside the `shake` member, so small functions write
    // them instead of a direct member pointer as for boosterType. fadeOut has no setter here.
    registry.Register<X2Shake>("X2Shake")
        .Setter<float>("shakeDuration", [](X2Shake& s, float v) { s.shake.duration = v; })
        .Setter<float>("shakeStrength", [](X2Shake& s, float v) { s.shake.strength = v; })
        .Setter<int>("shakeVibrato", [](X2Shake& s, int v) { s.shake.vibrato = v; })
        .Setter<float>("shakeRandomness", [](X2Shake& s, float v) { s.shake.randomness = v; });
    registry.Register<BoosterItems>("BoosterItems")
        .Field("boosterType", &BoosterItems::boosterType);
    registry.Register<IconBooster>("IconBooster");
}

}  // namespace game

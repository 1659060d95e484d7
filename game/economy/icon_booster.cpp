/*
 * Switches the icon between full colour and dimmed; UnActive also resets the text, while Active
 * leaves the minutes to a separate SetTextMin call.
 */
#include "game/economy/icon_booster.h"

namespace game {

void IconBooster::Active() {
    imgBooster.color = kActiveColor;
    imgbgMinNumber.color = kActiveColor;
    txtMinNumColor = kActiveColor;
}

void IconBooster::UnActive() {
    imgBooster.color = kDimmedColor;
    imgbgMinNumber.color = kDimmedColor;
    txtMinNumColor = kDimmedColor;
    SetTextMin(0);
}

void IconBooster::SetTextMin(int min) {
    txtMinNum = std::to_string(min) + " min";
}

}  // namespace game

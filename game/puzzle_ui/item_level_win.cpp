/*
 * Colours one progress marker from its type and done state, and works out from a level number
 * which markers of a group of five are done. SetItemsLevel writes each marker's fields first and
 * then calls SetImageLevel, which turns them into what is seen.
 */
#include "game/puzzle_ui/item_level_win.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"

namespace game {

void ItemLevelWin::SetImageLevel() {
    engine::Image* icon = imgLevelType.Get();
    if (done) {
        if (engine::Object* t = tick.Get()) t->SetActive(true);
    }
    if (!icon) return;
    engine::Color look{1, 1, 1, 1};
    // A type outside the table is logged and leaves the icon white instead of reading past the
    // end.
    if (levelType >= 0 && static_cast<size_t>(levelType) < spriteLevelType.size())
        look = spriteLevelType[static_cast<size_t>(levelType)];
    else
        engine::log::Error("level marker '{}': no icon for level type {} ({} icons)", Name(),
                           levelType, spriteLevelType.size());
    // Tints the colour taken from the table, not the one on the icon, so repeated calls do not
    // darken it further; alpha is kept.
    if (done)
        look = engine::Color(look.r * kDoneTint, look.g * kDoneTint, look.b * kDoneTint, look.a);
    icon->SetColor(look);
}

float SetItemsLevel(const std::vector<engine::Handle<ItemLevelWin>>& markers, int level) {
    // Level 13 gives position 3: markers 0 and 1 are done and the fill is 0.25. Level 11 gives
    // position 1, none done and 0; level 15 gives position 0, four done and 0.75.
    const int position = level % 5;
    if (markers.size() > 4) {
        if (ItemLevelWin* boss = markers[4].Get()) {
            boss->levelType = ItemLevelWin::kBossType;
            boss->SetImageLevel();
        }
    }
    int doneCount = 0;
    for (int i = 0; i < 4 && static_cast<size_t>(i) < markers.size(); ++i) {
        if (i < position - 1 || position == 0) {
            // Counted before the handle is checked, so a dead marker still adds to the bar's fill.
            ++doneCount;
            if (ItemLevelWin* marker = markers[static_cast<size_t>(i)].Get()) {
                marker->done = true;
                marker->SetImageLevel();
            }
        }
    }
    return doneCount == 0 ? 0.0f : (doneCount - 1) * 0.25f;
}

}  // namespace game

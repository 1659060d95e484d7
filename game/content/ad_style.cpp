/*
 * Copies palette colours into the advert overlay's style, one per field, so a change to a palette
 * constant reaches those screens without edits here.
 */
#include "game/content/ad_style.h"

#include "game/content/palette.h"

namespace game {

engine::AdOverlayStyle GameAdOverlayStyle() {
    engine::AdOverlayStyle style;
    style.panel = palette::kUiPanel;
    style.panelBorder = palette::kUiPanelBorder;
    style.button = palette::kButtonNeutral;
    style.buttonEarned = palette::kButtonGo;
    style.accent = palette::kButtonWarn;
    style.text = palette::kText;
    return style;
}

}  // namespace game

/*
 * Takes a star choice and routes the player by it: SetStar stores the count, repaints the row and
 * unlocks confirm, then Confirm either opens the store page or swaps to the feedback page. Both
 * endings, and the close buttons, go through ClosePanel, which puts the star page back before
 * hiding the panel.
 */
#include "game/puzzle_ui/panel_rate.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/device_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "game/core/social_share_manager.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {

// The entry count is part of the array type here and in the header, so a new operation changes
// both.
const std::array<NamedAction<PanelRate>, 8> PanelRate::kActions = {{
    {"SetStar0", &PanelRate::SetStar0},
    {"SetStar1", &PanelRate::SetStar1},
    {"SetStar2", &PanelRate::SetStar2},
    {"SetStar3", &PanelRate::SetStar3},
    {"SetStar4", &PanelRate::SetStar4},
    {"Confirm", &PanelRate::Confirm},
    {"SendMessageFeedBack", &PanelRate::SendMessageFeedBack},
    {"ClosePanel", &PanelRate::ClosePanel},
}};

bool PanelRate::Invoke(std::string_view operation) {
    return RunNamed(*this, kActions, operation);
}

bool PanelRate::HasAction(std::string_view operation) const {
    return HasNamed(kActions, operation);
}

void PanelRate::Start() {
    auto self = engine::HandleOf(this);
    for (auto* close : {&btnClose, &btnClose1, &btnClose2})
        if (engine::Button* b = close->Get())
            b->onClick.AddListener([self] {
                if (PanelRate* p = self.Get()) p->ClosePanel();
            });
    if (engine::Button* b = btnConfirm.Get()) {
        b->onClick.AddListener([self] {
            if (PanelRate* p = self.Get()) p->Confirm();
        });
        b->SetInteractable(false);
    }
    PaintStars(-1);
}

void PanelRate::PaintStars(int lastOn) {
    // The index is cast to int because lastOn may be -1: compared as unsigned, -1 would be the
    // largest value and light the whole row. With lastOn 2, stars 0 to 2 are lit.
    for (size_t i = 0; i < ImgbtnStar.size(); ++i)
        if (engine::Image* star = ImgbtnStar[i].Get())
            star->SetColor(static_cast<int>(i) <= lastOn ? spriteStarOn : spriteStarOff);
}

void PanelRate::SetStar(int index) {
    if (engine::Button* b = btnConfirm.Get()) b->SetInteractable(true);
    // Indices start at 0 and the count at 1, so index 4 gives the 5 that Confirm looks for.
    StarNum = index + 1;
    PaintStars(index);
}

void PanelRate::Confirm() {
    if (StarNum < kStars) {
        puzzle_ui::SetActive(RateStar, false);
        puzzle_ui::SetActive(SendFeedBack, true);
        return;
    }
    if (auto* device = GetWorld().GetServices().Get<engine::DeviceServices>())
        device->OpenUrl(storeUrl);
    ClosePanel();
}

void PanelRate::SendMessageFeedBack() {
    engine::TextInput* field = FieldFeedBack.Get();
    SocialShareManager* social = SocialShareManager::instance.Get();
    // The text is sent only if the shared manager exists, belongs to this panel's world and the
    // input field is set; the panel closes in either case.
    if (social && &social->GetWorld() == &GetWorld() && field)
        social->SendFeedBack(field->GetText());
    ClosePanel();
}

void PanelRate::ClosePanel() {
    puzzle_ui::SetActive(SendFeedBack, false);
    puzzle_ui::SetActive(RateStar, true);
    GetObject().SetActive(false);
}

}  // namespace game

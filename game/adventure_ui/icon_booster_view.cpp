/*
 * Mirrors a booster icon's colours and text onto real widgets. Awake records each picture's
 * starting colour once, and LateUpdate multiplies those recorded colours by the icon's current
 * tint. Working from the recorded colour keeps the result stable: 0.8 under a tint of 0.5 is 0.4
 * on every frame, while multiplying the widget's current colour would give 0.4, then 0.2, and so
 * on towards black.
 */
#include "game/adventure_ui/icon_booster_view.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/icon_booster.h"

namespace game {
namespace {

engine::Color TintOf(engine::Color own, engine::Color tint) {
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
}

}  // namespace

void IconBoosterView::Collect(const engine::Handle<engine::Image>& root,
                              std::vector<Tinted>& into) {
    engine::Image* image = root.Get();
    if (!image) return;
    for (engine::Image* i : image->GetObject().GetComponentsInChildren<engine::Image>(true))
        into.push_back({engine::HandleOf(i), i->GetColor()});
}

// Without an IconBooster icon_ stays empty and LateUpdate returns at once. Pictures added under
// the icon later are not in the lists and keep their own colour.
void IconBoosterView::Awake() {
    IconBooster* icon = GetComponent<IconBooster>();
    if (!icon) {
        engine::log::Error("IconBoosterView on '{}': no IconBooster on the object", Name());
        return;
    }
    icon_ = engine::HandleOf(icon);
    Collect(imgBooster, booster_);
    // The plate alone: the minutes' text on it follows txtMinNumColor.
    if (engine::Image* plate = imgbgMinNumber.Get())
        plate_.push_back({imgbgMinNumber, plate->GetColor()});
    if (engine::Text* t = txtMinNum.Get()) textOwn_ = t->GetColor();
}

void IconBoosterView::LateUpdate() {
    const IconBooster* icon = icon_.Get();
    if (!icon) return;
    for (const Tinted& t : booster_)
        if (engine::Image* i = t.image.Get()) i->SetColor(TintOf(t.own, icon->imgBooster.color));
    for (const Tinted& t : plate_)
        if (engine::Image* i = t.image.Get())
            i->SetColor(TintOf(t.own, icon->imgbgMinNumber.color));
    if (engine::Text* text = txtMinNum.Get()) {
        text->SetText(icon->txtMinNum);
        text->SetColor(TintOf(textOwn_, icon->txtMinNumColor));
    }
}

}  // namespace game

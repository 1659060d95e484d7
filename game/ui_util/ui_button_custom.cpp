/*
 * Ties the look of a press and the click sound to the Button on the same object. Awake finds the
 * button, notes the resting scale and subscribes to the click. OnPointerDown and OnPointerUp then
 * work as a pair through bDown, so a shift down is matched by at most one shift up.
 */
#include "game/ui_util/ui_button_custom.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/audio/sound_manager.h"

namespace game {

void UIButtonCustom::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::log::Error("UIButtonCustom on '{}': the object has no Button", Name());
        return;
    }
    btn = engine::HandleOf(button);
    float x = GetTransform().LocalScale().x;
    localSacleXOrinignal = x == 0 ? 1 : x;
    button->onClick.AddListener([self = engine::HandleOf(this)] {
        if (UIButtonCustom* b = self.Get()) b->ResetDown();
    });
    bDown = false;
}

// Asked anew at each press and release, as the button's state can change between the two; a button
// that is gone takes no presses.
bool UIButtonCustom::ButtonTakesPresses() const {
    engine::Button* button = btn.Get();
    return button && button->Interactable() && button->Enabled();
}

void UIButtonCustom::OnPointerDown(const engine::PointerEvent&) {
    if (!ButtonTakesPresses() || bDown) return;
    bDown = true;
    engine::Transform& t = GetTransform();
    // The scale is set from the stored rest, but the position moves relative to the current one: y
    // 100 goes to 95, and back to 100 on release. A second press without the bDown check would
    // lower it again.
    float s = localSacleXOrinignal - kPressedScaleDrop;
    t.SetLocalScale({s, s});
    engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition(engine::Vec3{p.x, p.y - kPressedDrop, p.z});
}

void UIButtonCustom::OnPointerUp(const engine::PointerEvent&) {
    if (!ButtonTakesPresses() || !bDown) return;
    bDown = false;
    engine::Transform& t = GetTransform();
    t.SetLocalScale({localSacleXOrinignal, localSacleXOrinignal});
    engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition(engine::Vec3{p.x, p.y + kPressedDrop, p.z});
}

void UIButtonCustom::ResetDown() {
    // Without a sound manager the click is silent, but the press still ends.
    if (SoundManager* sound = SoundManager::instance.Get()) {
        if (Name() == kStartButtonName)
            sound->PlayClick(sound->Clip(SoundId::StartGame).clip);
        else
            sound->PlayClick(sound->Clip(SoundId::Click).clip);
    }
    bDown = false;
}

}  // namespace game

/*
 * Connects the BtnX2SpeedPuzzle on the same object to the widgets that show it. Awake looks the
 * model up once, hands it two effect hooks and sends clicks the other way; after that LateUpdate
 * pulls the model's state into the widgets, and the hooks start and stop the tweens. Widgets and
 * model are reached through handles that are checked at each use, so one that is gone is skipped.
 */
#include "game/puzzle_ui/btn_x2_speed_view.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/btn_x2_speed_puzzle.h"
#include "game/puzzle_ui/puzzle_ui_context.h"

namespace game {

void BtnX2SpeedView::Awake() {
    BtnX2SpeedPuzzle* x2 = GetComponent<BtnX2SpeedPuzzle>();
    if (!x2) {
        // Without a model x2_ stays empty, so LateUpdate returns at once and no listener is added.
        engine::log::Error("BtnX2SpeedView on '{}': no BtnX2SpeedPuzzle on the object", Name());
        return;
    }
    x2_ = engine::HandleOf(x2);
    if (!button.IsAlive()) button = engine::HandleOf(GetComponent<engine::Button>());
    // The closures keep a handle rather than `this`: the model and the button hold them and may
    // call them after this view is gone, when Get() gives null.
    auto self = engine::HandleOf(this);
    x2->onActiveSpeedEff = [self] {
        if (BtnX2SpeedView* v = self.Get()) v->StartEffects();
    };
    x2->onStop = [self] {
        if (BtnX2SpeedView* v = self.Get()) v->StopEffects();
    };
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([self] {
            BtnX2SpeedView* v = self.Get();
            if (BtnX2SpeedPuzzle* model = v ? v->x2_.Get() : nullptr) model->btnX2.Press();
        });
}

void BtnX2SpeedView::LateUpdate() {
    BtnX2SpeedPuzzle* x2 = x2_.Get();
    if (!x2) return;
    if (engine::Text* t = txtNum.Get()) t->SetText(x2->txtNum);
    if (engine::Button* b = button.Get()) b->SetInteractable(x2->btnX2.interactable);
    // While the effects run, the blink tweens own the arrows' alpha; copying the model's colour
    // then would overwrite the fade each frame.
    if (!x2->effectsRunning) {
        if (engine::Image* a = imgArrow1.Get()) a->SetColor(x2->imgArrow1.color);
        if (engine::Image* a = imgArrow2.Get()) a->SetColor(x2->imgArrow2.color);
    }
}

void BtnX2SpeedView::StartEffects() {
    engine::TweenSystem* tweens = puzzle_ui::Tweens(GetWorld());
    if (!tweens) return;
    // One full turn relative to the current angle, each loop going on from where the last ended,
    // so the linear spin shows no seam.
    if (engine::Image* ring = imgCircle.Get())
        tweens->RotateLocal(ring->GetObject(), -360, kRingTurnSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(engine::kInfiniteLoops, engine::LoopType::Incremental);
    // Each arrow fades to 0.2 alpha and back, so a whole blink takes twice kArrowBlinkSeconds, 0.6
    // s.
    for (auto* arrow : {&imgArrow1, &imgArrow2})
        if (engine::Image* a = arrow->Get())
            tweens->Fade(*a, 0.2f, kArrowBlinkSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
}

// Ends the endless loops, which would not finish by themselves. The arrows get their colour back
// from LateUpdate once effectsRunning is false.
void BtnX2SpeedView::StopEffects() {
    engine::TweenSystem* tweens = puzzle_ui::Tweens(GetWorld());
    if (!tweens) return;
    for (auto* image : {&imgCircle, &imgArrow1, &imgArrow2})
        if (engine::Image* i = image->Get()) tweens->KillAllOf(i->GetObject());
}

}  // namespace game

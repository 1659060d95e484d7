/*
 * Runs the flash as two linear alpha tweens joined by a completion callback. FadeIn stops what
 * runs on the image, makes it transparent and tweens it to opaque; its end calls FadeOut, which
 * tweens back and hides the object. `fade_` holds the tween of the current half.
 */
#include "game/ui_util/image_fade.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"

namespace game {
namespace {

engine::TweenRef FadeImage(engine::TweenSystem& tweens, engine::Image& image, float alpha,
                           float seconds) {
    // The two closures outlive this call, so they capture a handle and not the reference.
    auto target = engine::HandleOf(&image);
    return tweens.Fade(
        image.GetObject(), [target] { return target->GetColor(); },
        [target](engine::Color c) { target->SetColor(c); }, alpha, seconds);
}

}  // namespace

void ImageFade::FadeIn() {
    engine::Image* image = imgFade.Get();
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    if (!image || !tweens) {
        engine::log::Error("ImageFade on '{}': {}", Name(),
                           image ? "the world has no tween system" : "no fade image");
        return;
    }
    fade_.Kill();
    // Also stops tweens on the image's object that `fade_` does not refer to, which could
    // otherwise write to the same colour.
    tweens->KillAllOf(image->GetObject());
    image->SetColor(engine::Color{0, 0, 0, 0});
    // From here the whole flash takes 0.1 + 0.25 + 0.3 + 0.3 = 0.95 s.
    fade_ = FadeImage(*tweens, *image, 1, kInSeconds)
                .SetDelay(kInDelay)
                .SetEase(engine::Ease::Linear)
                .OnComplete([self = engine::HandleOf(this)] {
                    if (ImageFade* f = self.Get()) f->FadeOut();
                });
}

void ImageFade::FadeOut() {
    engine::Image* image = imgFade.Get();
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    if (!image || !tweens) return;
    // The callback needs just the image's object, so hiding it does not depend on this component
    // still being there.
    engine::Handle<engine::Object> hide = image->GetObject().GetHandle();
    fade_ = FadeImage(*tweens, *image, 0, kOutSeconds)
                .SetDelay(kOutDelay)
                .SetEase(engine::Ease::Linear)
                .OnComplete([hide] {
                    if (engine::Object* o = hide.Get()) o->SetActive(false);
                });
}

}  // namespace game

/*
 * Shows rewards and messages by running tweens on three elements: the amount, the tint image and
 * the message. ShowRW and ShowText reset their elements, fill in the content and call Raise, which
 * starts the rise and the fade. The pictures have no fade of their own: ApplyPictureTint
 * multiplies the tint image's colour into them when a show starts, at each fade update and at the
 * end. It works from the base colours that Awake collects.
 */
#include "game/ui_util/noti_rw.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {
namespace {

constexpr engine::Color kOpaqueWhite{1, 1, 1, 1};

// A white tint changes only the alpha: a base alpha of 0.5 under the final 50/255 gives about
// 0.098.
engine::Color Multiply(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void NotiRW::Awake() {
    tints_.clear();
    // The base colours have to be read before any tint is applied. Read later, they would already
    // be multiplied, and each fade would darken or thin them further.
    for (const auto& picture : spritesRW) {
        engine::Object* object = picture.Get();
        if (!object) continue;
        for (engine::Graphic* g : object->GetComponentsInChildren<engine::Graphic>(true))
            tints_.push_back({engine::HandleOf(g), g->GetColor()});
    }
    // Between shows both lines are hidden.
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(txtNum.Get()), static_cast<engine::Graphic*>(imgRw.Get()),
          static_cast<engine::Graphic*>(txtContent.Get())})
        if (g) g->GetObject().SetActive(false);
}

void NotiRW::Start() {
    instance = engine::HandleOf(this);
    GetWorld().GetServices().Set<RewardNotice>(this);
}

void NotiRW::OnDestroy() {
    GetWorld().GetServices().Remove<RewardNotice>(this);
}

void NotiRW::ApplyPictureTint() {
    engine::Image* image = imgRw.Get();
    // Without an image the tint is white, which leaves the base colours as they are.
    engine::Color tint = image ? image->GetColor() : kOpaqueWhite;
    for (const Tint& t : tints_)
        if (engine::Graphic* g = t.graphic.Get()) g->SetColor(Multiply(t.base, tint));
}

void NotiRW::ShowPicture(int type) {
    // Stays -1 when the check below returns early, so PictureShown reports that no picture is up.
    picture_ = -1;
    // Runs before the type is checked, so a bad type still clears the last picture: type 7 with
    // five pictures hides all five.
    for (size_t i = 0; i < spritesRW.size(); ++i)
        if (engine::Object* o = spritesRW[i].Get()) o->SetActive(static_cast<int>(i) == type);
    if (type < 0 || type >= static_cast<int>(spritesRW.size()) || !spritesRW[type]) {
        engine::log::Error("NotiRW on '{}': no picture for reward type {} ({} pictures)", Name(),
                           type, spritesRW.size());
        return;
    }
    picture_ = type;
}

void NotiRW::ResetElement(engine::Graphic& graphic, engine::Vec2 rest, Rising& run) {
    // Both tweens go first; one left running would overwrite the colour or position set below.
    run.rise.Kill();
    run.fade.Kill();
    graphic.SetColor(kOpaqueWhite);
    graphic.GetObject().GetTransform().SetLocalPosition(rest);
}

// The rise ends after 1.5 s and the fade after 2 s, so the element rests at the top for the last
// 0.5 s. The fade's end does the clean-up for both, and has to stay the later of the two, or the
// reset would cut the rise short.
void NotiRW::Raise(engine::TweenSystem& tweens, engine::Graphic& graphic, engine::Vec2 rest,
                   Rising& run, bool tintsPicture) {
    engine::Object& object = graphic.GetObject();
    object.SetActive(true);
    run.rise =
        tweens.MoveLocalY(object, rest.y + kRise, kRiseSeconds).SetEase(engine::Ease::OutQuart);
    auto target = engine::HandleOf(&graphic);
    auto self = engine::HandleOf(this);
    run.fade = tweens
                   .To<engine::Color>(
                       object, [target] { return target->GetColor(); },
                       [target](engine::Color c) { target->SetColor(c); },
                       engine::Color{1, 1, 1, kFadeAlpha}, kFadeSeconds)
                   .OnComplete([self, target, rest, &run, tintsPicture] {
                       // `run` is captured by reference and is a member of this object, so it may
                       // be used only once `self` is known to be alive.
                       NotiRW* n = self.Get();
                       engine::Graphic* g = target.Get();
                       if (!n || !g) return;
                       n->ResetElement(*g, rest, run);
                       g->GetObject().SetActive(false);
                       // The reset has just turned the tint white, so this gives the pictures
                       // their own colours back for the next show.
                       if (tintsPicture) n->ApplyPictureTint();
                   });
    // Passed as true for the tint image alone; the amount and the message affect no picture.
    if (tintsPicture)
        run.fade.OnUpdate([self] {
            if (NotiRW* n = self.Get()) n->ApplyPictureTint();
        });
}

void NotiRW::ShowRW(int type, int num) {
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    engine::Text* text = txtNum.Get();
    engine::Image* image = imgRw.Get();
    if (!tweens || !text || !image) {
        engine::log::Error("NotiRW on '{}': cannot show a reward ({})", Name(),
                           !tweens ? "no tween system" : "txtNum or imgRw is not set");
        return;
    }
    ResetElement(*text, kNumRest, num_);
    ResetElement(*image, kImageRest, image_);
    text->SetText(fmt::format("+{}", num));
    ShowPicture(type);
    // After the reset the tint is opaque white. Without this call, pictures from a show that was
    // cut short would keep their faded colours until the first fade update.
    ApplyPictureTint();
    Raise(*tweens, *text, kNumRest, num_, false);
    Raise(*tweens, *image, kImageRest, image_, true);
}

void NotiRW::ShowText(const std::string& s) {
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    engine::Text* text = txtContent.Get();
    if (!tweens || !text) {
        engine::log::Error("NotiRW on '{}': cannot show \"{}\" ({})", Name(), s,
                           !tweens ? "no tween system" : "txtContent is not set");
        return;
    }
    // Kills the tweens in `content_` and no others, so a reward line in mid-rise carries on.
    ResetElement(*text, kContentRest, content_);
    text->SetText(s);
    Raise(*tweens, *text, kContentRest, content_, false);
}

}  // namespace game

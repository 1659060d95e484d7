#pragma once
// The reward notice every screen uses: "+" and an amount beside a picture (the reward line),
// or a one-line message (the message line). Each line rises 650 units over 1.5 s (out-quart)
// while it fades to white at alpha 50/255 over 2 s; when the fade ends the line is hidden and
// put back, opaque, at its rest position. A new show of a line cuts the previous one short.
// In scaled game time. The two lines are independent.
//
// Pictures: `spritesRW` lists one picture object per reward type (0 coins, 1 hearts, 2 health,
// 3 attack, 4 defence booster), children of `imgRw`'s object. `imgRw`'s colour is the tint of
// the picture shown (its own graphic need not draw): the picture's shapes are drawn in their
// own colours multiplied by it, so the reward line fades as one. A type with no picture shows
// the amount alone (logged).
//
// Each scene that pays rewards carries one; the one that starts last is `instance` and the
// World's RewardNotice until it is destroyed.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/tween/tween_ref.h"
#include "game/core/reward_notice.h"
#include "game/core/world_slot.h"

namespace engine {
class Graphic;
class Image;
class Text;
class TweenSystem;
}  // namespace engine

namespace game {

class NotiRW : public engine::Behaviour, public RewardNotice {
  public:
    static constexpr float kRise = 650;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr float kFadeAlpha = 50.0f / 255.0f;
    static constexpr engine::Vec2 kNumRest{-60, 0};
    static constexpr engine::Vec2 kImageRest{110, 0};
    static constexpr engine::Vec2 kContentRest{-60, 0};

    enum RewardType { Coin = 0, Heart = 1, BoosterHp = 2, BoosterAtk = 3, BoosterDef = 4 };

    engine::Handle<engine::Text> txtNum;
    engine::Handle<engine::Image> imgRw;
    std::vector<engine::Handle<engine::Object>> spritesRW;
    engine::Handle<engine::Text> txtContent;

    static constexpr WorldInstance<NotiRW> instance{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRW(int type, int num) override;
    void ShowText(const std::string& s) override;

    // The picture shown by the last ShowRW, or -1.
    int PictureShown() const { return picture_; }

  private:
    struct Tint {
        engine::Handle<engine::Graphic> graphic;
        engine::Color base;
    };
    // One element of a line: its running rise and fade.
    struct Rising {
        engine::TweenRef rise;
        engine::TweenRef fade;
    };

    // Stops the element's run; opaque white, at its rest position.
    void ResetElement(engine::Graphic& graphic, engine::Vec2 rest, Rising& run);
    // Shows the element and starts its rise and fade; the fade's end hides and resets it.
    void Raise(engine::TweenSystem& tweens, engine::Graphic& graphic, engine::Vec2 rest,
               Rising& run, bool tintsPicture);
    void ApplyPictureTint();
    void ShowPicture(int type);

    std::vector<Tint> tints_;  // every graphic of every picture, with its own colour
    int picture_ = -1;
    Rising num_, image_, content_;
};

}  // namespace game

#pragma once
// A full-screen flash: the image goes from transparent black to black and back, then its
// object is hidden. The caller shows the fade object before FadeIn. In scaled game time:
//   0.1 s wait, 0.25 s to opaque (linear), then FadeOut: 0.3 s wait, 0.3 s to transparent.
// FadeIn while a flash runs starts it again from transparent.

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_ref.h"

namespace engine {
class Image;
}

namespace game {

class ImageFade : public engine::Behaviour {
  public:
    static constexpr float kInDelay = 0.1f;
    static constexpr float kInSeconds = 0.25f;
    static constexpr float kOutDelay = 0.3f;
    static constexpr float kOutSeconds = 0.3f;

    engine::Handle<engine::Image> imgFade;

    void FadeIn();
    void FadeOut();

  private:
    engine::TweenRef fade_;
};

}  // namespace game

#pragma once
// The stage-lost panel: as it becomes visible its content slides in from 1600 units to the
// right (0.6 s, out-quad, game time), stays 1.5 s of real time, slides back out, and 0.7 s of
// real time later the panel closes itself: "CurStage" one lower (the lost stage is fought
// again next time), Fight and Auto back, training, ContinueFightAfk, and UpdateUIAdv so that
// the page's stage lines read training again.

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace game {

class PanelLoseAdv : public engine::Behaviour {
  public:
    static constexpr float kSlideOffset = 1600;  // canvas units to the right
    static constexpr float kSlideSeconds = 0.6f;
    static constexpr double kShownSeconds = 1.5;    // real time
    static constexpr double kClosingSeconds = 0.7;  // real time

    engine::Handle<engine::Object> Container;

    void Awake() override;
    void OnEnable() override;
    void ClosePanel();

  private:
    void Slide(float toX);
    engine::Coroutine _Show();
    engine::Vec3 rest_{};
};

}  // namespace game

#pragma once
// The adventure page's fight controls until the page's full HUD comes: a Fight button and an
// Auto button, and the page's fade overlay. It is the World's AdventureHud while it lives.
//
//   Fight   the controller's FightManual(false), the fade, then the Fight event. Refused while
//           a fight runs: a single or auto fight ("AdvState" 2 or 3), or the very first fight
//           (AdvState 0) from its Fight until it is cleared or lost.
//   Auto    switches auto fight on and off (the next Fight from training fights stage after
//           stage); its label reads "AUTO: ON" or "AUTO: OFF".

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/adventure/adventure_hud.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ImageFade;

class FightControl : public engine::Behaviour, public AdventureHud {
  public:
    engine::Handle<engine::Button> btnFight;
    engine::Handle<engine::Button> btnAuto;
    engine::Handle<engine::Text> txtAuto;
    engine::Handle<engine::Image> imgAuto;  // the Auto button's face: lit while on
    engine::Handle<ImageFade> imageFade;
    bool autofight = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // AdventureHud
    void Fight(bool _continue) override;
    bool AutoFight() const override { return autofight; }
    void FadeIn() override;

    void SetAuto(bool on);
    // Whether a press of Fight starts a fight now.
    bool CanFight() const;

  private:
    bool firstFightRunning_ = false;
};

}  // namespace game

#pragma once
// The lose panel: the failed level, the progress of its group of five, the heart balance, and
// the ways out: replay (the HUD's Restart, which spends the heart), home (spends the heart
// here) or, with no hearts left, a heart for a rewarded video.

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/puzzle_ui/action_receiver.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace game {

class ItemLevelWin;

class PanelLose : public engine::Behaviour, public ActionReceiver {
  public:
    int level = 0;  // puzzle level mod 5
    engine::Handle<engine::Text> txtLevel;
    engine::Handle<engine::Text> txtHeart;
    std::vector<engine::Handle<ItemLevelWin>> itemLevelWins;
    engine::Handle<engine::Image> LevelBar;
    // The title; it drops in when the panel opens.
    engine::Handle<engine::Object> skeletonGraphic;
    engine::Handle<engine::Button> btnReplay;
    engine::Handle<engine::Button> btnHome;
    engine::Handle<engine::Button> btnGetHeart;

    void Start() override;

    // With no hearts: replay inactive, home hidden, get-heart shown; otherwise the reverse.
    void CheckHeart(int heart);
    // +1 heart; replay usable again.
    void GetHeart();
    // Spends one heart and loads "MainMenu".
    void GoHome();

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    static const std::array<NamedAction<PanelLose>, 2> kActions;
};

// The end-of-levels panel, shown instead of the next level after the last one.
class PanelEnd : public engine::Behaviour, public ActionReceiver {
  public:
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnHome;

    void Start() override;
    void Close();
    void GoHome();

    bool Invoke(std::string_view operation) override;
    bool HasAction(std::string_view operation) const override;

  private:
    static const std::array<NamedAction<PanelEnd>, 2> kActions;
};

}  // namespace game

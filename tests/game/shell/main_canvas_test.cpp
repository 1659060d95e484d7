// The page switch of the home scene: the slide, the background, the music and the adventure
// sounds that follow the page, the adventure tour's first step and the adventure play time.

#include "game/shell/main_canvas.h"

#include "game/adventure_ui/btn_adventure.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_dispatcher.h"
#include "tests/game/shell/home_scene_fixture.h"

namespace game {
namespace {

class PageSwitch : public testing::HomeScene {
  protected:
    void LaunchUnlocked(int tutorialStep = 0) {
        Launch([tutorialStep](engine::SettingsStore& s) {
            s.SetInt("CurrentLevel", 26);
            if (tutorialStep) {
                s.SetInt("StartTutorial", 2);  // the tour has started
                s.SetInt("TutIdleStep1", tutorialStep);
            }
        });
        Seconds(1);  // the home music has started
    }
    engine::Vec2 PageAt(const std::string& name) {
        engine::Vec3 p = Find(name)->GetTransform().LocalPosition();
        return {p.x, p.y};
    }
    const engine::AudioSource& Music(size_t place) {
        return MusicManager::instance->audioBG[place];
    }
    bool AdventureSoundsMuted() { return SoundManager::instance->audioFX[2].mute(); }
};

TEST_F(PageSwitch, AdventureTabSlidesThePagesAndSwitchesMusicAndSounds) {
    LaunchUnlocked();
    ASSERT_TRUE(Music(MusicManager::kHome).IsPlaying());
    EXPECT_TRUE(AdventureSoundsMuted());
    int doneTut1 = 0;
    EventDispatcher::Instance(World())->RegisterListener(
        EventID::DoneTut1,
        Listener(&doneTut1, [&](engine::Component*, const EventParam&) { ++doneTut1; }));

    ASSERT_TRUE(Tap("btnAdventure", 1));
    EXPECT_FALSE(Shown("BG"));
    EXPECT_EQ(doneTut1, 1);  // a fresh install: the adventure invitation was never answered
    EXPECT_EQ(Store().GetInt("TutIdleStep1"), 2);
    EXPECT_FALSE(Store().GetString("TimeStartIdle").empty());
    EXPECT_TRUE(Logged("main_menu", "click_button", "click_idle_tab"));
    Seconds(0.4);
    EXPECT_EQ(PageAt("Home").x, -2400);
    EXPECT_EQ(PageAt("Adventure").x, 0);
    EXPECT_TRUE(Music(MusicManager::kAdventure).IsPlaying());
    EXPECT_FALSE(AdventureSoundsMuted());
    Seconds(1);
    EXPECT_FALSE(Music(MusicManager::kHome).IsPlaying());  // faded out and stopped

    // DoneTut1 led the adventure tour on to Fight, over a mask; the HUD's Fight ends that step.
    EventDispatcher::Instance(World())->PostEvent(EventID::DoneTut2, nullptr);
    ASSERT_TRUE(Tap("btnHome", 1));
    EXPECT_TRUE(Shown("BG"));
    Seconds(0.4);
    EXPECT_EQ(PageAt("Home").x, 0);
    EXPECT_EQ(PageAt("Adventure").x, 2400);
    EXPECT_TRUE(Music(MusicManager::kHome).IsPlaying());
    EXPECT_TRUE(AdventureSoundsMuted());
    EXPECT_EQ(Store().GetInt("IndexMainMenu", -1), 0);  // written back unchanged
}

TEST_F(PageSwitch, HomeTabWhileTheHomeMusicPlaysLeavesItAlone) {
    LaunchUnlocked();
    Seconds(1);  // faded in to full volume
    ASSERT_GT(Music(MusicManager::kHome).volume(), 0.99f);
    ASSERT_TRUE(Tap("btnHome", 12));
    // A restart would have begun a new fade-in from silence.
    EXPECT_TRUE(Music(MusicManager::kHome).IsPlaying());
    EXPECT_GT(Music(MusicManager::kHome).volume(), 0.99f);
}

TEST_F(PageSwitch, ASwitchMidSlideTurnsBackFromWhereThePagesAre) {
    LaunchUnlocked();
    ASSERT_TRUE(Tap("btnAdventure", 6));
    const float between = PageAt("Home").x;
    ASSERT_LT(between, 0);
    ASSERT_GT(between, -2400);
    ASSERT_TRUE(Tap("btnHome", 3));
    EXPECT_GT(PageAt("Home").x, between);  // already on its way back
    Seconds(0.4);
    EXPECT_EQ(PageAt("Home").x, 0);
    EXPECT_EQ(PageAt("Adventure").x, 2400);
}

TEST_F(PageSwitch, TheTourStepIsLeftAloneOnceTheInvitationWasAccepted) {
    LaunchUnlocked(/*tutorialStep=*/2);
    int doneTut1 = 0;
    EventDispatcher::Instance(World())->RegisterListener(
        EventID::DoneTut1,
        Listener(&doneTut1, [&](engine::Component*, const EventParam&) { ++doneTut1; }));
    ASSERT_TRUE(Tap("btnAdventure"));
    EXPECT_EQ(Store().GetInt("TutIdleStep1"), 2);
    EXPECT_EQ(Store().GetInt("StartTutorial"), 2);  // the tour started it; the switch left it
    EXPECT_EQ(doneTut1, 0);
}

TEST_F(PageSwitch, TheAdventureTabIsLockedUpToLevel25) {
    Launch();
    ASSERT_NE(Find("btnAdventure"), nullptr);
    EXPECT_TRUE(Find("btnAdventure")->GetComponent<BtnAdventure>()->Locked());
    EXPECT_TRUE(Shown("Lock"));
    pointer->Tap(engine::PointerAt::Object("btnAdventure"));
    Seconds(0.5);
    EXPECT_EQ(PageAt("Home").x, 0);
    EXPECT_TRUE(Shown("BG"));
    EXPECT_TRUE(Music(MusicManager::kHome).IsPlaying());
}

TEST_F(PageSwitch, ReturningFromALevelAlwaysShowsHome) {
    LaunchUnlocked();
    ASSERT_TRUE(Tap("btnAdventure"));
    Store().SetInt("CurrentLevel", 1);  // a level that ships
    game->GetEngine().LoadScene("GamePlayPuzzle");
    Frames(2);
    game->GetEngine().LoadScene("MainMenu");
    Frames(2);
    EXPECT_EQ(PageAt("Home").x, 0);
    EXPECT_EQ(PageAt("Adventure").x, 2400);
    EXPECT_TRUE(Shown("BG"));
    EXPECT_TRUE(AdventureSoundsMuted());
}

}  // namespace
}  // namespace game

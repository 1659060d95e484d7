/*
 * Switches the main screen between the home and adventure pages by sliding both sideways together.
 * Each Show method does its store, background and event work at once, then starts a coroutine that
 * waits briefly, slides the pages and changes music and sound. The pages keep one kPageOffset
 * between their targets: home at 0 with adventure at the offset, or home at minus the offset with
 * adventure at 0.
 */
#include "game/shell/main_canvas.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "game/adventure_ui/btn_adventure.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/play_time.h"
#include "game/economy/economy_context.h"

namespace game {

void MainCanvas::Start() {
    indexShow = StoreOf(GetWorld()).GetInt(KeySave::IndexMainMenu, 0);
    // The listeners capture a handle, so a click after the canvas is destroyed finds null and is
    // ignored.
    auto self = engine::HandleOf(this);
    if (engine::Button* b = btnHome.Get())
        b->onClick.AddListener([self] {
            if (MainCanvas* c = self.Get()) c->ShowHome();
        });
    if (engine::Button* b = btnAdventure.Get())
        b->onClick.AddListener([self] {
            if (MainCanvas* c = self.Get()) c->ShowAdventure();
        });
    if (!Home || !Adventure) engine::log::Error("MainCanvas on '{}': a page is not set", Name());
    // Adventure sounds stay muted from here until _showAdventure lifts the mute.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->MuteAdvSound();
}

void MainCanvas::WriteIndex() {
    engine::SettingsStore& store = StoreOf(GetWorld());
    store.SetInt(KeySave::IndexMainMenu, indexShow);
    store.Save();
}

void MainCanvas::ShowHome() {
    WriteIndex();
    if (engine::Object* bg = BG.Get()) bg->SetActive(true);
    if (BtnAdventure* lock = _btnAdventure.Get()) lock->CheckLock();
    StartCoroutine(_showHome());
}

engine::Coroutine MainCanvas::_showHome() {
    // HomeUI listens for this event and shows its two effect objects again.
    EventDispatcherExtension::PostEvent(this, EventID::ActiveDuoc);
    co_await engine::WaitForSecondsRealtime(0);
    SlidePages({0, 0}, {kPageOffset, 0});
    // Home music that is already playing is left alone, so pressing home twice does not restart
    // it. The empty test must come first, as it guards the index.
    if (MusicManager* music = MusicManager::instance.Get())
        if (music->audioBG.empty() || !music->audioBG[MusicManager::kHome].IsPlaying())
            music->PlayMainMusic();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->MuteAdvSound();
}

void MainCanvas::ShowAdventure() {
    engine::World& world = GetWorld();
    engine::SettingsStore& store = StoreOf(world);
    WriteIndex();
    if (engine::Object* bg = BG.Get()) bg->SetActive(false);
    // Missing keys read as 0, so a fresh store enters through the first test. Once StartTutorial
    // is set, only step 1 enters, and the 2 stored below makes the test fail on later visits.
    if (store.GetInt(KeySave::StartTutorial, 0) == 0 ||
        store.GetInt(KeySave::TutIdleStep1, 0) == 1) {
        // Stored before the event is posted, so a listener that reads the step already finds 2.
        store.SetInt(KeySave::TutIdleStep1, 2);
        store.Save();
        EventDispatcherExtension::PostEvent(this, EventID::DoneTut1);
    }
    StartCoroutine(_showAdventure());
    LogEventText(world, "main_menu", "click_button", "click_idle_tab");
    OpenPlayInterval(store, NowOf(world), IdlePlayTime());
}

engine::Coroutine MainCanvas::_showAdventure() {
    co_await engine::NextFrame();
    SlidePages({-kPageOffset, 0}, {0, 0});
    if (MusicManager* music = MusicManager::instance.Get()) music->PlayAdvMusic();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->UnMuteAdvSound();
}

void MainCanvas::SlidePages(engine::Vec2 home, engine::Vec2 adventure) {
    auto* tweens = GetWorld().GetServices().Get<engine::TweenSystem>();
    // Only the slide is given up here: the calling coroutine still goes on to change music and
    // sound.
    if (!tweens) {
        engine::log::Error("MainCanvas on '{}': the world has no tween system", Name());
        return;
    }
    // A quick second switch can arrive while the pages still move. Without the kills, two tweens
    // would pull the same page towards different places.
    homeSlide_.Kill();
    adventureSlide_.Kill();
    // Each page is tested on its own, so one that is not set does not keep the other from moving.
    if (engine::Object* page = Home.Get())
        homeSlide_ = tweens->MoveLocal(*page, home, kSlideSeconds).SetEase(engine::Ease::OutQuart);
    if (engine::Object* page = Adventure.Get())
        adventureSlide_ =
            tweens->MoveLocal(*page, adventure, kSlideSeconds).SetEase(engine::Ease::OutQuart);
}

}  // namespace game

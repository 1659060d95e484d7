#pragma once
// The home scene of a headless game, loaded on a profile set beforehand, with the hero's
// progress screens where the adventure page holds them: the stats tab (Stat and the two skill
// cards) in its StatsTab, the skill-unlocked and evolution panels in its Panels layer, opened
// by the page's HUD. Bus traffic, sounds, reward notices and analytics are recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/scene_rig/skeleton_graphic.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/adventure_ui/adventure_ui.h"
#include "game/adventure_ui/panel_evol_hero.h"
#include "game/adventure_ui/panel_unlock_skill.h"
#include "game/adventure_ui/skill_item.h"
#include "game/adventure_ui/stat.h"
#include "game/app/game.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/scene_names.h"
#include "game/data/game_tables.h"
#include "tools/fixtures/recorders.h"

namespace game::test {

class HeroProgressFixture : public ::testing::Test {
  protected:
    struct Posted {
        EventID id;
        EventParam param;
    };

    void SetUp() override {
        GameDef def;
        def.engine.storeInMemory = true;
        def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
        def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
        game_ = std::make_unique<Game>(def);
        ASSERT_TRUE(game_->Start());
        Frames(2);
        Watch();
    }

    // The recorders stand in for the scene's managers, and the bus traffic is noted (both
    // again after each load of the scene, which brings its own).
    void Watch() {
        World().GetServices().Set<SoundPlayer>(&sounds_);
        World().GetServices().Set<RewardNotice>(&notices_);
        World().GetServices().Set<AnalyticsLog>(&analytics_);
        for (EventID id : {EventID::UpgradeHero, EventID::UpdateUIAdv, EventID::UpdateUIMain,
                           EventID::DoneTut3, EventID::ShowPanelUnlockSkill})
            Bus()->RegisterListener(
                id, Listener(&posted_, [this, id](engine::Component*, const EventParam& p) {
                    posted_.push_back({id, p});
                }));
    }

    // A fresh game and fresh records, for the next case of a table.
    void Restart() {
        game_.reset();
        posted_.clear();
        sounds_ = {};
        notices_ = {};
        analytics_ = {};
        tab_ = nullptr;
        SetUp();
    }

    // Sets the saved profile the screens read when they start: a player in training, past the
    // tour.
    void Profile(int upgradeLevel, int expLevel, int coins, int skill1 = 1, int skill2 = 1) {
        engine::SettingsStore& store = Store();
        store.SetInt(KeySave::LevelUpgradleHeroAdv, upgradeLevel);
        store.SetInt(KeySave::LevelExpHeroAdv, expLevel);
        store.SetInt(KeySave::Coins, coins);
        store.SetInt(KeySave::Skill1HeroLevel, skill1);
        store.SetInt(KeySave::Skill2HeroLevel, skill2);
        store.SetInt(KeySave::AdvState, 1);
        store.SetInt(KeySave::CurrentLevel, 30);
        store.SetInt(KeySave::StartTutorial, 2);
        for (auto key : {KeySave::DoneTutIdleStep1, KeySave::DoneTutIdleStep2,
                         KeySave::DoneTutIdleStep3, KeySave::TutIdleComplete})
            store.SetInt(key, 1);
        store.Save();
    }

    // Loads the home scene on the profile; returns the stats tab's Stat.
    Stat& MakeStatsTab() {
        EXPECT_TRUE(game_->GetEngine().LoadScene(kHomeScene));
        Frames(2);
        Watch();
        tab_ =
            World().FindObject("MainCanvas")->FindDescendant("Adventure/StatsTab/StatsTabContent");
        EXPECT_NE(tab_, nullptr);
        return *tab_->GetComponentInChildren<Stat>();
    }
    SkillItem& Card(int number) {
        return *tab_->FindDescendant(number == 1 ? "Skills/SkillItem1" : "Skills/SkillItem2")
                    ->GetComponent<SkillItem>();
    }
    AdventureUI& Hud() { return *AdventureUI::instance.In(World()).handle.Get(); }
    // The page's panel (hidden until the HUD opens it).
    template <typename Panel>
    Panel& PagePanel(const std::string& name) {
        engine::Object* panels =
            World().FindObject("MainCanvas")->FindDescendant("Adventure/Panels");
        return *panels->FindDescendant(name)->GetComponent<Panel>();
    }
    // Opens a panel as the page does, through its HUD.
    PanelUnlockSkill& OpenUnlock(int skill) {
        Hud().ShowPanelUnlockSkill(skill);
        return PagePanel<PanelUnlockSkill>("PanelUnlockSkill");
    }
    PanelEvolHero& OpenEvolution(int level) {
        Hud().ShowPanelEvolHerol(level);
        return PagePanel<PanelEvolHero>("PanelEvolHero");
    }

    std::string TextAt(const std::string& path) const {
        engine::Object* o = tab_->FindDescendant(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->GetText() : "<no text at " + path + ">";
    }
    static std::string TextOf(const engine::Handle<engine::Text>& h) {
        return h ? h->GetText() : "<unset>";
    }
    static bool Shown(const engine::Object* o) { return o && o->ActiveInHierarchy(); }
    template <typename T>
    static bool Shown(const engine::Handle<T>& h) {
        return h && h->GetObject().ActiveInHierarchy();
    }

    int Count(EventID id) const {
        int n = 0;
        for (const auto& e : posted_) n += e.id == id;
        return n;
    }
    std::vector<int> IntParams(EventID id) const {
        std::vector<int> out;
        for (const auto& e : posted_)
            if (e.id == id)
                if (const int* v = std::get_if<int>(&e.param)) out.push_back(*v);
        return out;
    }
    std::string LastNotice() const { return notices_.shown.empty() ? "" : notices_.shown.back(); }
    bool Logged(const std::string& line) const {
        for (const auto& l : analytics_.texts)
            if (l == line) return true;
        for (const auto& l : analytics_.numbers)
            if (l == line) return true;
        return false;
    }

    void Post(EventID id, const EventParam& p = {}) { Bus()->PostEvent(id, nullptr, p); }
    void Frames(int n) { game_->GetEngine().StepFrames(n); }
    void Seconds(double s) { game_->GetEngine().StepSeconds(s); }
    engine::World& World() { return game_->GetWorld(); }
    engine::SettingsStore& Store() { return game_->GetEngine().Store(); }
    EventDispatcher* Bus() { return EventDispatcher::Instance(World()); }
    const GameTables& Tables() const { return game_->Tables(); }
    const HeroProperties& HeroRowAt(int level) const {
        return Tables().heroProperties.listdataHero.at(static_cast<size_t>(level - 1));
    }

    fixtures::SoundRecorder sounds_;  // outlive the game, which holds them as services
    fixtures::RewardNoticeRecorder notices_;
    fixtures::AnalyticsRecorder analytics_;
    std::unique_ptr<Game> game_;
    std::vector<Posted> posted_;
    engine::Object* tab_ = nullptr;
};

}  // namespace game::test

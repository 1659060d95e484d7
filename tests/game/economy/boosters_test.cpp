// Boosters: the tab's rows, starting and lengthening buffs on the calendar (also across a
// closed game), the active test and the home scene's ticking.

#include "economy_fixture.h"

#include "engine/log/log.h"
#include "engine/services/desktop_ad_service.h"
#include "game/economy/booster_items.h"
#include "game/economy/booster_manager.h"
#include "game/economy/icon_booster.h"

namespace game::testing {
namespace {

// Records the buff events in the order they are posted, so tests can check both which buffs
// started and how often.
class BuffEvents : public engine::Behaviour {
  public:
    std::vector<EventID> posted;
    void Start() override {
        // The id is captured by value because the listener runs long after the loop variable is
        // gone.
        for (EventID id :
             {EventID::BuffAtk, EventID::BuffDef, EventID::BuffHp, EventID::BuffX2Speed})
            EventDispatcherExtension::RegisterListener(this, id,
                                                       [this, id] { posted.push_back(id); });
    }
};

// Opens a scene with one row per booster kind and a simulated ad service, so tests press the same
// buttons a player would and then read the store, sounds, events and analytics. Buff time follows
// the engine's calendar, which tests move by hand.
struct Boosters : EconomyFixture {
    std::vector<std::string>& textEvents = analytics.texts;
    std::unique_ptr<engine::DesktopAdService> ads;

    void SetUp() override {
        EconomyFixture::SetUp();
        Launch();
        OpenTab();
    }
    // The ad service was built on the world, so it goes before the base fixture takes the engine
    // down.
    void TearDown() override {
        ads.reset();
        EconomyFixture::TearDown();
    }
    // The adventure page with one row per booster kind.
    void OpenTab() {
        ads = std::make_unique<engine::DesktopAdService>(
            world(), engine::DesktopAdServiceDef{.loadSeconds = 0.5, .videoSeconds = 3});
        // The loader has to be registered before LoadScene asks for the scene by name. Object
        // names end in the numeric value of the kind, which row() uses to find them again.
        world().RegisterScene("Adventure", [](engine::World& w) {
            w.CreateObject("Buffs")->AddComponent<BuffEvents>();
            for (BoosterType type :
                 {BoosterType::Hp, BoosterType::Atk, BoosterType::Def, BoosterType::X2Speed}) {
                engine::Object* o = w.CreateObject("Row" + std::to_string(static_cast<int>(type)));
                o->AddComponent<BoosterItems>()->boosterType = type;
            }
        });
        engine->LoadScene("Adventure");
        Run(1);
    }
    // Closes the game for the given number of seconds and opens the tab anew. The ad service is
    // dropped first because it refers to the world being closed. Call row() and buffs() again
    // afterwards instead of keeping references.
    void ReopenAfter(int64_t awaySeconds) {
        ads.reset();
        Relaunch(awaySeconds);
        OpenTab();
    }
    BoosterItems& row(BoosterType type) {
        return *engine->Find("Row" + std::to_string(static_cast<int>(type)))
                    ->GetComponent<BoosterItems>();
    }
    // Refers to the list inside the scene's component, so it starts out empty after every OpenTab.
    std::vector<EventID>& buffs() {
        return engine->Find("Buffs")->GetComponent<BuffEvents>()->posted;
    }
    bool active(BoosterType type) { return BoosterManager::IsActive(world(), type); }
};

TEST_F(Boosters, WithNoneOwnedAVideoStartsTheBuffAndTheRowStillOffersVideo) {
    BoosterItems& atk = row(BoosterType::Atk);
    EXPECT_TRUE(atk.btnGetByVideo.visible);
    EXPECT_FALSE(atk.btnUse.visible);
    // The press only reports the click and starts the video. The buff waits for the video to
    // finish.
    EXPECT_TRUE(atk.btnGetByVideo.Press());
    EXPECT_EQ(textEvents, (std::vector<std::string>{"idle_screen/click_booster_up/attack_up_ads",
                                                    "ads_all_game/ads_click/ads_booster_up_idle"}));
    ASSERT_TRUE(ads->IsShowingRewardedVideo());
    EXPECT_FALSE(active(BoosterType::Atk));
    // The reward starts the buff directly without passing through the owned count. That stays at
    // 0, which is why the row goes on offering the video.
    ads->CompleteVideoNow();
    EXPECT_TRUE(active(BoosterType::Atk));
    EXPECT_EQ(BoosterManager::GetBatk(world()), 0);
    EXPECT_TRUE(atk.btnGetByVideo.visible);
    EXPECT_FALSE(atk.btnUse.visible);
    EXPECT_EQ(buffs(), std::vector<EventID>{EventID::BuffAtk});
    EXPECT_EQ(sounds.played, std::vector<SoundId>{SoundId::BuffAtk});
    EXPECT_EQ(textEvents.back(), "ads_all_game/ads_click_complete/ads_booster_up_idle");
    EXPECT_EQ(store().PendingChanges(), 0u);

    // An abandoned video gives nothing.
    Run(1);
    // The event list still holds the one entry from the attack buff, so a size of 1 below means
    // that nothing was posted for defence.
    row(BoosterType::Def).btnGetByVideo.Press();
    ads->AbandonVideoNow();
    EXPECT_FALSE(active(BoosterType::Def));
    EXPECT_EQ(buffs().size(), 1u);
}

TEST_F(Boosters, UsingOneOfThreeStartsANineHundredSecondBuff) {
    BoosterManager::AddBhp(world(), 3);
    // The row was set up while none were owned, and the event makes it read the new count and swap
    // the video button for the use button.
    EventDispatcherExtension::PostEvent(&row(BoosterType::Hp), EventID::RefreshBoosterNum);
    BoosterItems& hp = row(BoosterType::Hp);
    EXPECT_EQ(hp.txtNum, "Use(3)");
    EXPECT_TRUE(hp.btnUse.visible);
    EXPECT_FALSE(hp.btnGetByVideo.visible);
    hp.btnUse.Press();
    EXPECT_EQ(hp.txtNum, "Use(2)");
    EXPECT_EQ(BoosterManager::BHp(), 2);
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterHp), 900);
    EXPECT_EQ(sounds.played, std::vector<SoundId>{SoundId::BuffHp});
    EXPECT_EQ(buffs(), std::vector<EventID>{EventID::BuffHp});
    // After 899 of 900 seconds one is left and the buff still runs. At exactly 900 it is over, so
    // the end second does not count as active.
    engine->AdvanceCalendar(899);
    EXPECT_TRUE(active(BoosterType::Hp));
    EXPECT_EQ(BoosterManager::SecondsLeft(world(), BoosterType::Hp), 1);
    engine->AdvanceCalendar(1);
    EXPECT_FALSE(active(BoosterType::Hp));
}

TEST_F(Boosters, EachKindPostsItsEventAndTheSpeedBoosterSharesTheDefenceSound) {
    for (BoosterType type :
         {BoosterType::Atk, BoosterType::Def, BoosterType::Hp, BoosterType::X2Speed}) {
        // The row does not follow AddCount by itself, so SetStt has to refresh it before the use
        // button is pressed.
        BoosterManager::AddCount(world(), type, 1);
        row(type).SetStt();
        row(type).btnUse.Press();
    }
    EXPECT_EQ(buffs(), (std::vector<EventID>{EventID::BuffAtk, EventID::BuffDef, EventID::BuffHp,
                                             EventID::BuffX2Speed}));
    EXPECT_EQ(sounds.played, (std::vector<SoundId>{SoundId::BuffAtk, SoundId::BuffDef,
                                                   SoundId::BuffHp, SoundId::BuffDef}));
    // The length depends on the kind: 600 seconds for the speed booster, 900 for attack.
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterX2Speed), 600);
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterAtk), 900);
}

// A second use adds to the allowance and keeps the start time, so the buff ends at start + 900 +
// 900 = 1800 seconds. Time spent with the game closed counts as well.
TEST_F(Boosters, ASecondBoosterLengthensTheRunningBuffAcrossAClosedGame) {
    BoosterManager::AddBatk(world(), 2);
    row(BoosterType::Atk).SetStt();
    row(BoosterType::Atk).btnUse.Press();
    std::string start = store().GetString(KeySave::TimeStartBoosterAtk);
    ReopenAfter(100);
    // Needs no SetStt, since the reopened row is created with one booster already in the store.
    row(BoosterType::Atk).btnUse.Press();
    EXPECT_EQ(store().GetString(KeySave::TimeStartBoosterAtk), start);
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterAtk), 1800);
    // 100 seconds passed while closed, so this lands on second 1799, the last active one.
    engine->AdvanceCalendar(1799 - 100);  // frames do not move the calendar
    EXPECT_TRUE(active(BoosterType::Atk));
    engine->AdvanceCalendar(1);
    EXPECT_FALSE(active(BoosterType::Atk));
}

// An allowance at the int limit (a damaged store) is lengthened to the limit, not wrapped
// round to a negative allowance that would end the running buff.
TEST_F(Boosters, LengtheningAnAllowanceAtTheIntLimitKeepsTheBuffRunning) {
    store().SetString(KeySave::TimeStartBoosterHp,
                      engine::FormatDateTime(engine->Calendar().Now()));
    // Adding the usual 900 seconds would pass the limit by 800.
    store().SetInt(KeySave::TimeBoosterHp, INT32_MAX - 100);
    ASSERT_TRUE(active(BoosterType::Hp));
    BoosterManager::StartOrLengthen(world(), BoosterType::Hp);
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterHp), INT32_MAX);
    EXPECT_TRUE(active(BoosterType::Hp));
}

// A buff that ran out while the game was closed still holds its allowance until a tick
// clears it; a booster used then starts a new run instead of being lost on a dead one.
TEST_F(Boosters, ABoosterUsedAfterTheLastRunEndedStartsANewRun) {
    BoosterManager::AddBdef(world(), 2);
    row(BoosterType::Def).SetStt();
    row(BoosterType::Def).btnUse.Press();
    // The run ended 1100 seconds before the game is reopened, yet the stored allowance is still
    // 900. Whether a buff is active therefore follows from start plus allowance, not from the
    // allowance alone.
    ReopenAfter(2000);
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterDef), 900);
    EXPECT_FALSE(active(BoosterType::Def));
    // Lengthening the old run would give 1800 seconds from the old start, which already lies 2000
    // seconds back, so the booster would be spent for nothing. Instead the start moves to now and
    // the allowance is 900 again.
    row(BoosterType::Def).btnUse.Press();
    EXPECT_TRUE(active(BoosterType::Def));
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterDef), 900);
    EXPECT_EQ(engine::ParseDateTime(store().GetString(KeySave::TimeStartBoosterDef))->unixSeconds,
              engine->Calendar().Now().unixSeconds);
    engine->AdvanceCalendar(899);
    EXPECT_TRUE(active(BoosterType::Def));
}

// The home scene's loops beat every 2 s; a buff keeps its full length under them.
TEST_F(Boosters, TickingEndsABuffAtItsFullLengthNotBefore) {
    BoosterManager::AddBX2Speed(world(), 1);
    row(BoosterType::X2Speed).SetStt();
    row(BoosterType::X2Speed).btnUse.Press();
    IconBooster& icon = *world().CreateObject("Icon")->AddComponent<IconBooster>();
    int lastLeft = 0;
    // The two ticks per beat must not use up time twice. If each took 2 seconds off, 4 would go
    // per beat and the 600 seconds would be gone at t = 300, hence the check there. Seconds left
    // come from the calendar, so t = 598 leaves 2.
    for (int t = 2; t <= 600; t += 2) {
        engine->AdvanceCalendar(2);
        // Both the HUD loop and the battle controller's speed loop tick this kind.
        BoosterManager::TickBooster(world(), BoosterType::X2Speed);
        lastLeft = BoosterManager::TickBooster(world(), BoosterType::X2Speed);
        if (t == 300) {
            EXPECT_TRUE(active(BoosterType::X2Speed));
        }
        if (t == 598) {
            EXPECT_TRUE(active(BoosterType::X2Speed));
            EXPECT_EQ(lastLeft, 2);
        }
    }
    // The tick that finds no time left returns 0 and also clears the stored allowance.
    EXPECT_EQ(lastLeft, 0);
    EXPECT_FALSE(active(BoosterType::X2Speed));
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterX2Speed), 0);
    // The inactive icon is dimmed and shows zero minutes. Active restores the full colour, and the
    // minutes are set by a separate call.
    icon.UnActive();
    EXPECT_EQ(icon.txtMinNum, "0 min");
    EXPECT_EQ(icon.imgBooster.color.A8(), 60);
    icon.Active();
    icon.SetTextMin(7);
    EXPECT_EQ(icon.txtMinNum, "7 min");
    EXPECT_EQ(icon.imgbgMinNumber.color, engine::Color(1, 1, 1, 1));
}

TEST_F(Boosters, UnknownStartsCountAsNotRunningAndCountsNeverGoNegative) {
    store().SetInt(KeySave::TimeBoosterHp, 900);
    // A start that cannot be read gives no end time, so the buff counts as not running. The next
    // tick clears its allowance, which would otherwise stay in the store.
    store().SetString(KeySave::TimeStartBoosterHp, "not a date");
    engine::log::ScopedLogCapture log;
    EXPECT_FALSE(active(BoosterType::Hp));
    EXPECT_EQ(BoosterManager::TickBooster(world(), BoosterType::Hp), 0);
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterHp), 0);
    store().SetInt(KeySave::TimeBoosterAtk, 900);  // allowance with no start at all
    EXPECT_FALSE(active(BoosterType::Atk));
    BoosterManager::AddCount(world(), BoosterType::Atk, 1);
    row(BoosterType::Atk).SetStt();
    // The leftover 900 has no start to count from, so this use begins a new run of 900 instead of
    // lengthening to 1800.
    row(BoosterType::Atk).btnUse.Press();
    EXPECT_TRUE(active(BoosterType::Atk));
    EXPECT_EQ(store().GetInt(KeySave::TimeBoosterAtk), 900);

    BoosterManager::AddBdef(world(), 1);
    // 1 - 5 would be -4. The count stops at 0, in the store as well.
    BoosterManager::AddBdef(world(), -5);
    EXPECT_EQ(BoosterManager::GetBdef(world()), 0);
    EXPECT_EQ(store().GetInt(KeySave::BoosterDef), 0);
    // Kinds without a booster change nothing and say so.
    size_t before = log.Lines().size();
    // These three calls name kinds that have no booster. They must return neutral values and
    // together add at least two log lines.
    BoosterManager::AddCount(world(), BoosterType::X2Reward, 3);
    EXPECT_EQ(BoosterManager::GetCount(world(), BoosterType::QuickReward), 0);
    EXPECT_FALSE(active(BoosterType::None));
    EXPECT_GE(log.Lines().size(), before + 2);
}

}  // namespace
}  // namespace game::testing

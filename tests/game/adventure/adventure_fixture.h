#pragma once
// The home scene of a headless game with one enemy lane built in it, as the battlefield's lanes
// are: three spawn points and the lane's box. Bus traffic and sounds the battle sends are
// recorded.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/adventure/lane_enemy.h"
#include "game/app/game.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/sound_player.h"
#include "game/data/game_tables.h"
#include "tools/fixtures/recorders.h"

namespace game::test {

inline GameDef HeadlessGame() {
    GameDef def;
    def.engine.storeInMemory = true;
    def.engine.virtualNow = engine::ParseDateTime("2026-12-23T09:00:00+00:00");
    def.engine.assetsDir = std::filesystem::path(LATCH_SOURCE_DIR) / "assets";
    return def;
}

class AdventureFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::make_unique<Game>(HeadlessGame());
        ASSERT_TRUE(game_->Start());
        Frames(2);
        // The scene's own battlefield actors go: each test builds the lanes, hero and effects it
        // needs.
        for (const char* actor : {"Lanes", "Hero", "Effects"})
            if (engine::Object* o = World().FindObject(actor)) World().Destroy(*o);
        // Set once the battle controller has picked the battle up (at launch it would drop
        // an open fight back to training).
        game_->GetEngine().Store().SetInt(KeySave::AdvState, advState_);
        game_->GetEngine().Store().SetInt(KeySave::CurStage, 7);
        game_->GetWorld().Rng().Seed(11);
        World().GetServices().Set<SoundPlayer>(&sounds_);  // in place of the sound manager
        for (EventID id : {EventID::AddMana, EventID::ClearLane, EventID::DameToHero,
                           EventID::HitHeroMelee, EventID::HitHeroRanged, EventID::HitByEnemy8,
                           EventID::ShowClearStage, EventID::EnemyRun, EventID::UpdateUIAdv})
            Bus()->RegisterListener(
                id, Listener(&posted_, [this, id](engine::Component*, const EventParam& p) {
                    posted_.push_back({id, p});
                }));
    }

    // A lane with its three spawn points 1 unit apart.
    LaneEnemy* MakeLane(int laneNum = 0) {
        engine::World::SpawnBatch batch(World());
        engine::Object* object = World().CreateObject(fmt::format("Lane{}", laneNum));
        object->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* lane = object->AddComponent<LaneEnemy>();
        lane->laneNum = laneNum;
        for (int p = 0; p < LaneEnemy::kSlots; ++p) {
            engine::Object* point = World().CreateObject(fmt::format("Point{}", p), object);
            point->GetTransform().SetLocalPosition(engine::Vec2{static_cast<float>(p), 0});
            lane->PointSpawn.push_back(point->GetHandle());
        }
        return lane;
    }

    void Post(EventID id, const EventParam& p = {}) { Bus()->PostEvent(id, nullptr, p); }
    int Count(EventID id) const {
        int n = 0;
        for (const auto& e : posted_) n += e.id == id;
        return n;
    }
    int Sounds(SoundId id) const { return sounds_.Count(id); }
    void Frames(int n) { game_->GetEngine().StepFrames(n); }
    void Seconds(double s) { game_->GetEngine().StepSeconds(s); }
    engine::World& World() { return game_->GetWorld(); }
    EventDispatcher* Bus() { return EventDispatcher::Instance(World()); }
    const GameTables& Tables() const { return game_->Tables(); }

    struct Posted {
        EventID id;
        EventParam param;
    };
    int advState_ = 2;                // a single fight unless a test says otherwise
    fixtures::SoundRecorder sounds_;  // outlives the game, which holds it as a service
    std::unique_ptr<Game> game_;
    std::vector<Posted> posted_;
};

}  // namespace game::test

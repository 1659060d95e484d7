/*
 * Carries a wave from a stage number to walking enemies: the stage's table row gives three lane
 * texts, each is parsed and spawned into its lane, and the whole block then moves left while `run`
 * is set. `laneNum` links loading to clearing: LoadLane raises it, ClearLane lowers it, and when
 * it runs out the saved fight state picks between ending the fight and _NextWave. The delayed
 * steps are coroutines, so Fight, ContinueFightAfk and ResetAll stop the pending ones before they
 * set up their own state.
 */
#include "game/adventure/enemies_manager.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/adventure/adventure_hud.h"
#include "game/adventure/adventure_store.h"
#include "game/adventure/battle_backdrop.h"
#include "game/adventure/lane_enemy.h"
#include "game/core/event_dispatcher.h"
#include "game/data/data_manager.h"
#include "game/data/lane.h"

namespace game {
namespace {

constexpr float kRunDelay = 0.5f;
constexpr float kWaveFirstWait = 0.5f;
constexpr float kWaveSecondWait = 0.5f;
constexpr float kWaveWalkWait = 0.3f;

// Cuts at each ';' and keeps empty pieces: "a;b" gives "a" and "b", "a;" gives "a" and "", and an
// empty text gives one empty piece.
std::vector<std::string> SplitEntries(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        pieces.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

void EnemiesManager::Awake() {
    SingletonMono<EnemiesManager>::Awake();
    if (instance.In(GetWorld()).handle.Get() != this) return;  // a later copy, on its way out
    for (int i = 0; i < kLanes; ++i)
        if (!Lane(i)) engine::log::Error("EnemiesManager '{}': laneEnemy{} is not set", Name(), i);
}

void EnemiesManager::Start() {
    // A fight in training before any other set-up fights the stage last saved.
    stage = std::max(1, CurStageOf(GetWorld()));
    EventDispatcherExtension::RegisterListener(this, EventID::StopAndFight,
                                               [this] { run = false; });
    EventDispatcherExtension::RegisterListener(this, EventID::ClearLane, [this] { ClearLane(); });
    EventDispatcherExtension::RegisterListener(this, EventID::FirstPlay,
                                               [this] { SetUpFirstPlay(); });
    EventDispatcherExtension::RegisterListener(this, EventID::Fight, [this] { Fight(); });
    EventDispatcherExtension::RegisterListener(this, EventID::ContinueFightAfk,
                                               [this] { ContinueFightAfk(); });
}

void EnemiesManager::Update() {
    if (run) Run();
}

void EnemiesManager::Run() {
    // Toward a point 1 unit to the left, at most speed × dt: a steady walk left.
    const float step = std::min(speed * GetWorld().Clock().DeltaTime(), 1.f);
    engine::Transform& t = GetTransform();
    engine::Vec3 p = t.LocalPosition();
    // At speed 1.5 a frame of 0.02 s moves the block 0.03; a frame of 1 s would give 1.5 and is
    // held to 1.
    p.x -= step;
    t.SetLocalPosition(p);
}

void EnemiesManager::SetUpFirstPlay() {
    stage = 1;
    SaveCurStage(GetWorld(), 1);
}

void EnemiesManager::Fight() {
    const int mode = AdvStateOf(GetWorld());
    if (mode == 2 || mode == 3) {
        stage = CurStageOf(GetWorld()) + 1;
        // Must come before LoadDataStage: each spawned enemy writes the saved stage into its level
        // text while it is set up, so a later save would leave the old number showing.
        SaveCurStage(GetWorld(), stage);
    }
    // A wave still on its way belongs to the fight this one replaces.
    StopAllCoroutines();
    run = true;
    LoadDataStage();
    // Started after StopAllCoroutines, which would otherwise cancel it and leave the enemies
    // without their EnemyRun.
    StartCoroutine(_DelayRun());
}

// Enemies register for EnemyRun in their own Start, so posting it in the same call that spawns
// them could miss them.
engine::Coroutine EnemiesManager::_DelayRun() {
    co_await engine::WaitForSeconds(kRunDelay);
    EventDispatcherExtension::PostEvent(this, EventID::EnemyRun);
}

// Counts afresh: with text for lanes 1 and 3 only, laneNum ends at 2. A missing row hands an empty
// text to all three lanes, which closes them.
void EnemiesManager::LoadDataStage() {
    laneNum = 0;
    const StageProperties* row = StageRow(stage);
    const std::string none;
    LoadLane(0, row ? row->Lane1 : none);
    LoadLane(1, row ? row->Lane2 : none);
    LoadLane(2, row ? row->Lane3 : none);
}

void EnemiesManager::LoadLane(int index, const std::string& text) {
    LaneEnemy* lane = Lane(index);
    if (!lane) return;
    std::vector<LaneEntry> entries;
    if (!text.empty()) {
        std::string fault;
        entries = ParseLane(text, &fault);
        if (!fault.empty())
            engine::log::Error("EnemiesManager '{}': stage {} Lane{}: {}", Name(), stage, index + 1,
                               fault);
    }
    // An empty text and one that yields no entries end alike: the lane is closed and not counted
    // in laneNum.
    if (entries.empty()) {
        lane->ClearLane(false);
        return;
    }
    LaneTexts(index) = SplitEntries(text);
    // An entry's position in the text becomes its place in the lane, counted from 0.
    for (size_t p = 0; p < entries.size(); ++p)
        lane->SpawnEnemy(entries[p].kind, entries[p].boss, entries[p].level, static_cast<int>(p));
    laneNum += 1;
}

void EnemiesManager::ClearLane() {
    laneNum -= 1;
    // With three lanes filled, the first two events only bring the count to 2 and 1; the third
    // goes on to decide what follows.
    if (laneNum >= 1) return;
    run = false;
    laneNum = 0;
    const int mode = AdvStateOf(GetWorld());
    // With a last stage of 50, an auto fight that clears 49 goes on to 50, and clearing 50 falls
    // through to the end of the fight.
    if (mode != 0 && mode != 2 && stage != LastStage()) {
        StartCoroutine(_NextWave(true));
        return;
    }
    // Saved before the event goes out, so listeners to ShowClearStage already read state 1.
    SaveAdvState(GetWorld(), 1);
    ResetLanes();
    EventDispatcherExtension::PostEvent(this, EventID::ShowClearStage);
}

// In an auto fight _NextWave adds 1 to the stage read here: a saved 7 leads to stage 8. In the
// other states stage 7 itself is loaded. Stopping the coroutines first keeps a wave already
// pending from loading as well.
void EnemiesManager::ContinueFightAfk() {
    stage = CurStageOf(GetWorld());
    StopAllCoroutines();
    StartCoroutine(_NextWave(false));
}

engine::Coroutine EnemiesManager::_NextWave(bool afterClear) {
    co_await engine::WaitForSeconds(kWaveFirstWait);
    if (afterClear || GetWorld().Clock().RealtimeSinceStartup() > kLaunchSettle) {
        engine::Transform& t = GetTransform();
        engine::Vec3 p = t.LocalPosition();
        // Added to wherever the block has walked to, not set as a fixed place: a block at -4 goes
        // to 5.2.
        p.x += kNewWaveAhead;
        t.SetLocalPosition(p);
    }
    co_await engine::WaitForSeconds(kWaveSecondWait);
    ResetLanes();
    // The state is read after the waits, so a change of mode made during them decides which stage
    // loads.
    if (AdvStateOf(GetWorld()) == 3) {
        stage += 1;
        SaveCurStage(GetWorld(), stage);
        if (auto* backdrop = GetWorld().GetServices().Get<BattleBackdrop>()) backdrop->SetBG(true);
        EventDispatcherExtension::PostEvent(this, EventID::UpdateUIAdv);
    }
    LoadDataStage();
    co_await engine::WaitForSeconds(kWaveWalkWait);
    // Walking resumes only now, so a block that ClearLane stopped stands still while its new
    // enemies are spawned.
    run = true;
    EventDispatcherExtension::PostEvent(this, EventID::EnemyRun);
}

void EnemiesManager::ResetAll() {
    // Stopped first, so a pending wave cannot fill the lanes again after they are emptied here.
    StopAllCoroutines();
    run = true;
    GetTransform().SetLocalPosition(engine::Vec3{kResetX, 0, 0});
    ResetLanes();
}

void EnemiesManager::ResetLanes() {
    for (int i = 0; i < kLanes; ++i)
        if (LaneEnemy* lane = Lane(i)) lane->ResetLane();
}

int EnemiesManager::LastStage() const {
    if (maxStage > 0) return maxStage;
    if (const AdventureHud* hud = AdventureHudOf(GetWorld())) return hud->MaxStage();
    const DataManager* data = DataManager::instance.In(GetWorld()).handle.Get();
    // Stages count from 1, so the number of rows is also the number of the last stage.
    return data && data->dataStage ? static_cast<int>(data->dataStage->listdataStage.size()) : 0;
}

// Stage 1 is row 0. In a table of 50 rows, 0 and 51 are both logged and give null. The result
// points into the table itself and is not a copy.
const StageProperties* EnemiesManager::StageRow(int number) const {
    const DataManager* data = DataManager::instance.In(GetWorld()).handle.Get();
    if (!data || !data->dataStage) {
        engine::log::Error("EnemiesManager '{}': stage {}: no stage table (no DataManager)", Name(),
                           number);
        return nullptr;
    }
    const auto& rows = data->dataStage->listdataStage;
    if (number < 1 || static_cast<size_t>(number) > rows.size()) {
        engine::log::Error("EnemiesManager '{}': stage {} is not in the stage table ({} rows)",
                           Name(), number, rows.size());
        return nullptr;
    }
    return &rows[static_cast<size_t>(number - 1)];
}

LaneEnemy* EnemiesManager::Lane(int index) const {
    switch (index) {
        case 0:
            return laneEnemy0.Get();
        case 1:
            return laneEnemy1.Get();
        case 2:
            return laneEnemy2.Get();
        default:
            return nullptr;
    }
}

// Any index but 0 and 1 gives the third list; LoadLane has already returned for an index without a
// lane.
std::vector<std::string>& EnemiesManager::LaneTexts(int index) {
    return index == 0 ? lane0Enemy : index == 1 ? lane1Enemy : lane2Enemy;
}

}  // namespace game

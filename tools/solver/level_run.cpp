/*
 * Drives one puzzle level without a display and reports how it ends. Load resets the game's global
 * state, loads the scene and steps the first frames; Perform checks an action with Available and a
 * hit test, then turns it into pointer events; RunToEnd steps on until the level is decided, at
 * rest, stuck or out of time. Time advances only through StepFrame, which also records the
 * outcome, so the stepping loops test Decided after each frame. Motion is judged by comparing
 * object positions between samples held in lastSample_.
 */
#include "tools/solver/level_run.h"

#include <cmath>

#include "engine/audio/clip_bank.h"
#include "engine/core/world.h"
#include "engine/input/pointer_driver.h"
#include "engine/input/pointer_input.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time/stored_date.h"
#include "game/app/game.h"
#include "game/app/game_input.h"
#include "game/audio/game_clips.h"
#include "game/core/event_dispatcher.h"
#include "game/core/key_save.h"
#include "game/core/key_tag.h"
#include "game/core/shared_state.h"
#include "game/puzzle/arrow_enemy_puzzle.h"
#include "game/puzzle/column_object.h"
#include "game/puzzle/hero_control.h"
#include "game/puzzle/latch.h"
#include "game/puzzle/latch_control.h"
#include "game/puzzle/platform_motion.h"
#include "game/puzzle/puzzle_layers.h"
#include "game/puzzle/puzzle_manager.h"
#include "game/puzzle/slider_latch_change_pos.h"
#include "game/puzzle/spike_trap.h"
#include "game/puzzle/tutorial_levels.h"

namespace solver {
namespace {

// Counts the Lose posts of the scene it lives in.
class LoseProbe : public engine::Behaviour {
  public:
    // Must be set before a Lose event is posted, since the listener writes through it.
    int* count = nullptr;
    void Start() override {
        game::EventDispatcherExtension::RegisterListener(
            this, game::EventID::Lose, [this](const game::EventParam&) { ++*count; });
    }
};

// Below this a tracked object has not moved between two samples.
constexpr float kStillDistance = 0.005f;
// With the distance above, anything slower than 0.005 / 0.25 = 0.02 units a second counts as
// still.
constexpr double kSampleSeconds = 0.25;
// A walking hero within this of an earlier sample, facing the same way, is where he was: at
// 1.3 a second he covers 0.33 between two samples, so one period of pacing always brings a
// sample within half of that of an earlier one.
constexpr float kSamePlaceX = 0.2f, kSamePlaceY = 0.1f;

// Climbs from `o` and puts each parent's name in front, leaving out the root's own, as in
// "Pins/Pin1". This is the form that Find looks up; the root itself gives an empty path.
std::string PathBelow(const engine::Object& root, const engine::Object& o) {
    std::string path;
    for (const engine::Object* p = &o; p && p != &root; p = p->Parent())
        path = path.empty() ? p->Name() : p->Name() + "/" + path;
    return path;
}

// An object counts as within itself. A null on either side gives false, which SampleMotion relies
// on when the level has no hero.
bool IsWithin(const engine::Object* o, const engine::Object* ancestor) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

const char* OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::None:
            return "none";
        case Outcome::Win:
            return "win";
        case Outcome::Lose:
            return "lose";
    }
    // Reached only by a value outside the enum.
    return "?";
}

const char* PieceKindName(Piece::Kind kind) {
    switch (kind) {
        case Piece::Kind::Pin:
            return "pin";
        case Piece::Kind::Column:
            return "column";
        case Piece::Kind::Button:
            return "button";
        case Piece::Kind::Slider:
            return "slider";
    }
    return "?";
}

std::shared_ptr<engine::ClipBank> SilentClipBank() {
    return std::make_shared<engine::ClipBank>(game::GameClipBankDef(engine::MusicMode::Silent));
}

LevelRun::LevelRun(LevelRunDef def) : def_(std::move(def)) {
    if (!def_.clips) def_.clips = SilentClipBank();
}

// The driver was built on the game's world and pointer input, so it goes before the game does.
LevelRun::~LevelRun() {
    pointer_.reset();
    game_.reset();
}

void LevelRun::MakeGame() {
    pointer_.reset();
    game_.reset();
    game::GameDef def;
    def.engine.storeInMemory = true;
    // A fixed calendar start keeps anything that depends on the date the same from run to run.
    def.engine.virtualNow = engine::ParseDateTime("2026-01-01T12:00:00+00:00");
    def.engine.assetsDir = def_.assetsDir;
    def.engine.randomSeed = def_.seed;
    def.audioClips = def_.clips;
    game_ = std::make_unique<game::Game>(def);
    pointer_ = std::make_unique<engine::PointerDriver>(GetWorld(), *game_->Input().pointer,
                                                       def_.frameSeconds);
}

engine::World& LevelRun::GetWorld() {
    return game_->GetWorld();
}

// Reads the level from the global PuzzleManager instance, so the result follows whichever level is
// loaded and must not be kept across a Load.
engine::Object* LevelRun::Root() const {
    if (!game_ || !game::PuzzleManager::instance) return nullptr;
    return game::PuzzleManager::instance->g.Get();
}

bool LevelRun::Load(int level) {
    if (!game_ || def_.freshGamePerLoad) MakeGame();
    level_ = level;
    outcome_ = Outcome::None;
    loseEvents_ = 0;
    // The keys are addresses of objects in the previous level and mean nothing in the new one.
    lastSample_.clear();
    engine::World& world = GetWorld();
    // What the game's restart does, and what a fresh launch has: no outcome yet, every layer
    // pair colliding again, the same random numbers every time.
    game::BoolLogicGame::isWin = game::BoolLogicGame::isLose = false;
    // Like the flags above, this is reset on each Load even with a fresh game, because global
    // state outlives the Game object.
    game::PuzzleLayers::Apply(world);
    world.Rng().Seed(def_.seed);
    world.Clock().SetTimeScale(1);
    // The level number reaches the scene through the store, so it has to be written before
    // LoadScene.
    game_->GetEngine().Store().SetInt(std::string(game::KeySave::CurrentLevel), level);
    if (!game_->GetEngine().LoadScene(game::kPuzzleScene)) return false;
    // Created after the scene load so that it belongs to the new scene and hears its events.
    world.CreateObject("SolverLoseProbe")->AddComponent<LoseProbe>()->count = &loseEvents_;
    // The level is made when the controller starts; tutorials lock their pins at the end of
    // the frame they start in.
    StepFrame();
    StepFrame();
    if (!Root()) {
        engine::log::Error("solver: level {} was not created", level);
        return false;
    }
    // Taken after the two opening frames, so Time() is 0 when Load returns and the waits of a
    // sequence count from here.
    startTime_ = world.Clock().Time();
    SampleMotion();
    return true;
}

double LevelRun::Time() const {
    return game_ ? game_->GetWorld().Clock().Time() - startTime_ : 0;
}

// The outcome is updated before onFrame runs, so the callback sees the result of the frame just
// stepped.
void LevelRun::StepFrame() {
    game_->GetEngine().StepFrames(1, def_.frameSeconds);
    simulated_ += def_.frameSeconds;
    CheckOutcome();
    if (onFrame) onFrame();
}

// The first outcome stands: later frames cannot change it. When win and loss show up in the same
// frame, the win counts.
void LevelRun::CheckOutcome() {
    if (outcome_ != Outcome::None) return;
    if (game::BoolLogicGame::isWin)
        outcome_ = Outcome::Win;
    else if (game::BoolLogicGame::isLose || loseEvents_ > 0)
        outcome_ = Outcome::Lose;
}

// An inactive object is treated as missing, so callers need only a null check.
engine::Object* LevelRun::Find(const std::string& path) const {
    engine::Object* root = Root();
    if (!root) return nullptr;
    engine::Object* o = root->FindDescendant(path);
    return o && o->ActiveInHierarchy() ? o : nullptr;
}

// Walks the tree depth first with its own stack. One object can give several entries, one for each
// piece component it carries.
std::vector<Piece> LevelRun::Pieces() const {
    std::vector<Piece> out;
    engine::Object* root = Root();
    if (!root) return out;
    std::vector<engine::Object*> stack{root};
    while (!stack.empty()) {
        engine::Object* o = stack.back();
        stack.pop_back();
        // Skips the whole subtree, since the children of an inactive object are inactive too.
        if (!o->ActiveInHierarchy()) continue;
        // Control pins are left out because the player moves them through their button, which is
        // listed as its own piece.
        if (auto* latch = o->GetComponent<game::Latch>();
            latch && latch->latchType != game::LatchType::Control)
            out.push_back({Piece::Kind::Pin, PathBelow(*root, *o),
                           latch->latchType == game::LatchType::OneMove});
        if (o->GetComponent<game::ColumnObject>())
            out.push_back({Piece::Kind::Column, PathBelow(*root, *o), false});
        if (o->GetComponent<game::ControlLatch>())
            out.push_back({Piece::Kind::Button, PathBelow(*root, *o), false});
        if (o->GetComponent<game::LatchChangePos>())
            out.push_back({Piece::Kind::Slider, PathBelow(*root, *o), false});
        const auto& children = o->Children();
        // Pushed in reverse so that the first child is popped first: for children A, B the stack
        // takes B, then A, and A is visited next.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

// Changes nothing in the level. It tests the state of the piece only; whether something covers it
// is found by the hit test in Perform.
bool LevelRun::Available(const PlayerAction& action, std::string* why) const {
    auto no = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    engine::Object* o = Find(action.target);
    if (!o) return no("'" + action.target + "' is not in the level (or not active)");
    switch (action.kind) {
        case ActionKind::Tap:
            if (auto* latch = o->GetComponent<game::Latch>()) {
                if (latch->latchType == game::LatchType::Control)
                    return no("'" + action.target + "' is a control pin: hold its button");
                auto* box = o->GetComponent<engine::BoxCollider2D>();
                if (!box || !box->Enabled())
                    return no("'" + action.target + "' has no collider on to tap");
                if (!latch->ready) return no("'" + action.target + "' is not ready");
                return true;
            }
            if (o->GetComponent<game::ColumnObject>()) return true;
            return no("'" + action.target + "' is neither a pin nor a column");
        case ActionKind::Hold:
            if (o->GetComponent<game::ControlLatch>()) return true;
            return no("'" + action.target + "' is not a control button");
        case ActionKind::Drag:
            if (auto* slider = o->GetComponent<game::LatchChangePos>()) {
                if (slider->move) return no("'" + action.target + "' is moving");
                return true;
            }
            return no("'" + action.target + "' is not a slider");
    }
    return no("unknown action");
}

// The small margin absorbs rounding in the summed frame times: 0.5 s at 60 frames a second is 30
// frames, and a clock a hair short of 0.5 would otherwise cost a 31st. A wait of 0 steps no frame.
void LevelRun::Wait(double seconds) {
    const double end = Time() + seconds - 1e-9;
    while (!Decided() && Time() < end) StepFrame();
}

// An action on a decided level counts as performed without touching anything, so a sequence that
// wins early is no failure.
bool LevelRun::Perform(const PlayerAction& action, std::string& why) {
    if (Decided()) return true;
    if (!Available(action, &why)) return false;
    engine::Object* root = Root();
    engine::PointerAt at = engine::PointerAt::Object(root->Name() + "/" + action.target);
    std::optional<engine::Vec2> screen = pointer_->ScreenPoint(at);
    if (!screen) {
        why = "'" + action.target + "' is not on screen";
        return false;
    }
    // The finger lands on whatever is drawn on top there; it must be the piece.
    engine::PointerHit hit = game_->Input().pointer->HitTest(*screen);
    engine::Object* piece = Find(action.target);
    // A hit on a child of the piece is accepted too, as its colliders or pictures may sit on
    // objects below it.
    if (!IsWithin(hit.object.Get(), piece)) {
        engine::Object* other = hit.object.Get();
        why = "a finger on '" + action.target + "' lands on '" +
              (other ? PathBelow(*root, *other) : std::string("nothing")) + "'";
        return false;
    }
    const engine::PointerAt press = engine::PointerAt::Screen(*screen);
    switch (action.kind) {
        case ActionKind::Tap:
            // Press and release each get a frame of their own, so the game sees the finger down
            // before it sees it lifted.
            pointer_->Press(press);
            StepFrame();
            pointer_->Release(press);
            StepFrame();
            break;
        case ActionKind::Hold: {
            pointer_->Press(press);
            StepFrame();
            // Measured after the press frame: a hold of 0.5 s takes that frame, about 30 more, and
            // one for the release.
            const double until = Time() + action.seconds;
            while (!Decided() && Time() < until - 1e-9) StepFrame();
            pointer_->Release(press);
            StepFrame();
            break;
        }
        case ActionKind::Drag: {
            auto* slider = piece->GetComponent<game::LatchChangePos>();
            // The stepped frames may remove the slider, so it is reached through a handle that is
            // tested before each use.
            engine::Handle<game::LatchChangePos> handle = engine::HandleOf(slider);
            pointer_->Press(press);
            StepFrame();
            // Past the drag threshold, then the finger stays down until enough moves began.
            engine::Vec2 along = *screen + engine::Vec2{0, 30};
            // Counts the changes from still to moving, not the moving frames: still, moving,
            // moving, still, moving makes 2.
            int started = 0;
            bool wasMoving = handle && handle->move;
            // Gives up after 10 s plus 5 s for each stop, so 20 s for 2 stops; a blocked slider
            // would otherwise keep the loop going.
            const double limit = Time() + 10 + action.stops * 5.0;
            while (!Decided() && handle && started < action.stops && Time() < limit) {
                pointer_->Move(engine::PointerAt::Screen(along));
                StepFrame();
                bool moving = handle && handle->move;
                if (moving && !wasMoving) ++started;
                wasMoving = moving;
            }
            pointer_->Release(engine::PointerAt::Screen(along));
            StepFrame();
            // Known only after the frames were played and the finger lifted, so unlike the
            // refusals above, the level has moved on by now.
            if (started < action.stops && !Decided()) {
                why = "'" + action.target + "' did not move " + std::to_string(action.stops) +
                      " stop(s)";
                return false;
            }
            break;
        }
    }
    return true;
}

// Steps are numbered from 1 in `why`, and the message from Perform is kept behind the step's
// description.
bool LevelRun::Play(const ActionSequence& sequence, std::string& why) {
    for (size_t i = 0; i < sequence.size(); ++i) {
        Wait(sequence[i].wait);
        if (Decided()) return true;
        if (!Perform(sequence[i].action, why)) {
            why =
                "step " + std::to_string(i + 1) + " (" + Describe(sequence[i].action) + "): " + why;
            return false;
        }
    }
    return true;
}

// Compares positions with the previous sample and then replaces it, so each call reports on the
// time since the last one. Callers must sample once beforehand to set a baseline.
LevelRun::Motion LevelRun::SampleMotion() {
    engine::Object* root = Root();
    std::map<const engine::Object*, engine::Vec2> now;
    const engine::Object* hero = nullptr;
    if (root) {
        if (auto* control = root->GetComponentInChildren<game::HeroControl>())
            hero = &control->GetObject();
        for (auto* body : root->GetComponentsInChildren<engine::Rigidbody2D>())
            if (body->BodyType() != engine::RigidbodyType2D::Static)
                now[&body->GetObject()] = body->GetObject().GetTransform().Position().xy();
        // Pieces are tracked whatever their body type, since the loop above passes over static
        // bodies. An object found twice keeps one entry, as the map is keyed by object.
        auto track = [&now](auto* c) {
            now[&c->GetObject()] = c->GetObject().GetTransform().Position().xy();
        };
        for (auto* c : root->GetComponentsInChildren<game::Latch>()) track(c);
        for (auto* c : root->GetComponentsInChildren<game::ColumnObject>()) track(c);
        for (auto* c : root->GetComponentsInChildren<game::LatchChangePos>()) track(c);
        for (auto* c : root->GetComponentsInChildren<game::PileControl>()) track(c);
        for (auto* c : root->GetComponentsInChildren<game::ArrowEnemyPuzzle>()) track(c);
        for (auto* c : root->GetComponentsInChildren<game::PlatformMotion>()) track(c);
    }
    Motion m;
    // Something that appeared or went away moved.
    m.any = m.other = now.size() != lastSample_.size();
    for (const auto& [o, p] : now) {
        auto it = lastSample_.find(o);
        // An object absent from the last sample counts as moved, which also catches one appearing
        // while another vanishes and the sizes stay equal.
        if (it != lastSample_.end() && (it->second - p).Length() <= kStillDistance) continue;
        m.any = true;
        if (!IsWithin(o, hero)) m.other = true;
        // Both flags are set by now, so the remaining objects cannot change the answer.
        if (m.other) break;
    }
    lastSample_ = std::move(now);
    return m;
}

bool LevelRun::HeroWalking() const {
    engine::Object* root = Root();
    auto* hero = root ? root->GetComponentInChildren<game::HeroControl>() : nullptr;
    return hero && hero->move && hero->heroState == game::HeroState::Run && !hero->fail;
}

// Steps every frame but judges motion only at samples. A walking hero is held to the stuck rule
// and anything else to the rest rule; the time limit applies to both.
bool LevelRun::RunToEnd(const EndDef& end) {
    stuck_ = false;
    walkingSeconds_ = 0;
    const double start = Time();
    double lastMotion = start, lastOtherMotion = start;
    // -1 stands for not walking.
    double walkingSince = HeroWalking() ? start : -1;
    double nextSample = start + kSampleSeconds;
    // Sets a fresh baseline, so movement from before this call is not counted in the first sample.
    SampleMotion();
    // The walking hero's places since something else last moved.
    struct Place {
        engine::Vec2 at;
        bool left;
    };
    std::vector<Place> places;
    auto* hero = Root() ? Root()->GetComponentInChildren<game::HeroControl>() : nullptr;
    engine::Handle<game::HeroControl> heroHandle = engine::HandleOf(hero);
    // Compares the newest place with the earlier ones. A hero pushing against a wall matches at
    // the second sample, a pacing one when he comes round again. `places` must not be empty.
    auto backWhereHeWas = [&places] {
        const Place& now = places.back();
        for (size_t i = 0; i + 1 < places.size(); ++i)
            if (places[i].left == now.left && std::abs(places[i].at.x - now.at.x) < kSamePlaceX &&
                std::abs(places[i].at.y - now.at.y) < kSamePlaceY)
                return true;
        return false;
    };
    while (!Decided()) {
        if (Time() - start >= end.maxSeconds) return false;
        StepFrame();
        if (Time() < nextSample) continue;
        // Advances from the planned time rather than the current one, so late samples do not add
        // up to a drift.
        nextSample += kSampleSeconds;
        const double now = Time();
        const Motion m = SampleMotion();
        if (m.any) lastMotion = now;
        if (m.other) lastOtherMotion = now;
        const bool walking = HeroWalking();
        if (!walking)
            walkingSince = -1;
        else if (walkingSince < 0)
            walkingSince = now;
        walkingSeconds_ = walking ? now - walkingSince : 0;
        // A place counts as a repeat only while the rest of the level is unchanged, so other
        // motion or a halt starts the list anew.
        if (m.other || !walking) places.clear();
        if (end.stuckSeconds > 0 && walking) {
            if (game::HeroControl* h = heroHandle.Get())
                places.push_back({h->GetObject().GetTransform().Position().xy(), h->isMoveLeft});
            // Both conditions must have lasted: if something else last moved at 4 s and he has
            // walked since 6 s, a limit of 10 s is reached at 16 s.
            if (now - std::max(lastOtherMotion, walkingSince) >= end.stuckSeconds &&
                !places.empty() && backWhereHeWas()) {
                stuck_ = true;
                return true;
            }
            // Skips the rest rule, under which a hero walking against a wall would count as
            // settled because his position stays the same.
            continue;
        }
        // With the last motion at 3 s and restSeconds of 2.5, the level is settled at the 5.5 s
        // sample.
        if (now - lastMotion >= end.restSeconds) return true;
    }
    return true;
}

void LevelRun::LiftTutorialLocks() {
    engine::Object* root = Root();
    if (!root) return;
    auto unlock = [](const engine::Handle<game::Latch>& latch) {
        // Pins tagged Ghim keep the state they have; the others become ready to tap.
        if (game::Latch* l = latch.Get(); l && !l->GetObject().CompareTag(game::KeyTag::Ghim))
            l->ready = true;
    };
    for (auto* tut : root->GetComponentsInChildren<game::LevelTutorial>(true)) {
        // Stopped before the pins are unlocked, so no step of the tutorial still in progress can
        // lock them again.
        tut->StopAllCoroutines();
        tut->SetEnabled(false);
        // Each tutorial type keeps its pins in fields of its own, hence one branch per type. A
        // type not named here is stopped but has no pins unlocked, so a new tutorial that holds
        // pins back needs a branch.
        if (auto* t = dynamic_cast<game::TutTwoStep*>(tut)) {
            unlock(t->latch1), unlock(t->latch2);
        } else if (auto* t = dynamic_cast<game::TutUnlockTwo*>(tut)) {
            unlock(t->latch1), unlock(t->latch2), unlock(t->latch3);
        } else if (auto* t = dynamic_cast<game::TutLevel6*>(tut)) {
            unlock(t->latch1), unlock(t->latch2), unlock(t->latch3), unlock(t->latch4);
        } else if (auto* t = dynamic_cast<game::TutLevel101*>(tut)) {
            unlock(t->latch1);
        }
    }
}

}  // namespace solver

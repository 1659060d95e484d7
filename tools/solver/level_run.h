#pragma once
// One puzzle level played headless: the whole game (game/app Game on an in-memory store and
// a virtual calendar) with the puzzle scene loaded on the level, driven frame by frame on
// virtual clocks as fast as the machine allows. The player's actions go through the game's
// pointer input at the piece's place on screen, so a piece that is covered cannot be tapped.
//
//   LevelRun run(LevelRunDef{.assetsDir = "assets"});
//   run.Load(3);
//   run.Perform({ActionKind::Tap, "Pin1"}, why);
//   run.RunToEnd();
//   run.Outcome();  // Win, Lose or None
//
// The run stops advancing as soon as the level is decided: won when the hero reaches the goal
// (BoolLogicGame::isWin), lost when he dies or fails (BoolLogicGame::isLose) or when Lose is
// posted (the princess's death). Every Load starts the level afresh, as the game's restart
// does: outcome flags cleared, the puzzle layer table restored, the random numbers reseeded.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "tools/solver/solution.h"

namespace engine {
class ClipBank;
class Object;
class PointerDriver;
class World;
}  // namespace engine

namespace game {
class Game;
}

namespace solver {

enum class Outcome { None, Win, Lose };
const char* OutcomeName(Outcome outcome);

// A piece of the loaded level the player can act on.
struct Piece {
    enum class Kind { Pin, Column, Button, Slider };
    Kind kind = Kind::Pin;
    std::string path;     // below the level root
    bool oneUse = false;  // a OneMove pin: a second tap changes nothing
};
const char* PieceKindName(Piece::Kind kind);

struct LevelRunDef {
    std::filesystem::path assetsDir;
    // The game's own frame rate (60 a second; physics steps at 50 a second in between).
    double frameSeconds = 1.0 / 60.0;
    uint64_t seed = 0x1a7c41a2d5ull;
    // Build a fresh game for every Load. Off, one game serves every run (faster; the physics
    // world is reused).
    bool freshGamePerLoad = true;
    // The clips every game of the run plays. Nothing listens to a solver, so its music is
    // silent (SilentClipBank); empty: a bank of that kind made for this run alone.
    std::shared_ptr<engine::ClipBank> clips;
};

// The game's effects with silent music of the tracks' true lengths: the game plays as it
// would, with no seconds spent synthesising music. Made once for a whole tool run (before any
// fork, so the forked jobs share it).
std::shared_ptr<engine::ClipBank> SilentClipBank();

struct EndDef {
    double maxSeconds = 30;  // game seconds after the last action
    // The level counts as settled when nothing has moved for this long (game seconds).
    double restSeconds = 2.5;
    // The hero is stuck when he has been walking this long while nothing else in the level
    // moved, and is back where he was before in that time, facing the same way: he walks
    // against a wall, or paces between two, and the level repeats itself. A walking hero never
    // counts as settled. 0: no such rule (a hero walking on the spot settles like anything else).
    double stuckSeconds = 10;
};

class LevelRun {
  public:
    explicit LevelRun(LevelRunDef def);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Starts `level` afresh and runs its first frame. False (logged) when the level template
    // could not be created.
    bool Load(int level);
    int Level() const { return level_; }

    // Pieces of the level as it is now, in the order of the level's tree.
    std::vector<Piece> Pieces() const;
    // True when the piece can be acted on now: present, active, and for a pin ready with its
    // collider on; for a slider not moving.
    bool Available(const PlayerAction& action, std::string* why = nullptr) const;

    // Waits `seconds` of game time, stopping early when the level is decided.
    void Wait(double seconds);
    // Performs the action now (stepping the frames it takes). False, with `why`, when the
    // piece is missing or unavailable or the finger would land on something else; nothing is
    // then done.
    bool Perform(const PlayerAction& action, std::string& why);
    // Plays a whole sequence (waits and actions). False, with `why`, when an action could not
    // be performed; true when the sequence was played or the level was decided on the way.
    bool Play(const ActionSequence& sequence, std::string& why);
    // After the last action: runs until the level is decided, settles, the hero is stuck, or
    // `end.maxSeconds` pass. True when it settled, was stuck or was decided.
    bool RunToEnd(const EndDef& end = {});
    // After RunToEnd: it ended because the hero was stuck.
    bool Stuck() const { return stuck_; }
    // After RunToEnd: game seconds the hero had been walking when it ended (0: he was not).
    double WalkingSeconds() const { return walkingSeconds_; }
    // The hero is released and walking (neither held, climbing, won, failed nor dead).
    bool HeroWalking() const;

    Outcome GetOutcome() const { return outcome_; }
    bool Decided() const { return outcome_ != Outcome::None; }
    // Game seconds since the level's first frame.
    double Time() const;
    // Real seconds the simulation covered over all loads (for speed figures).
    double SimulatedSeconds() const { return simulated_; }

    game::Game& GetGame() { return *game_; }
    engine::World& GetWorld();
    // The level object made from "Levels/level<N>" (null before a Load).
    engine::Object* Root() const;

    // Called after every frame (authoring traces); empty for none.
    std::function<void()> onFrame;

    // Lets the check of wrong orders play the puzzle under a tutorial: unlocks the pins a
    // level tutorial holds back and stops the tutorial. Call right after Load.
    void LiftTutorialLocks();

  private:
    void MakeGame();
    void StepFrame();
    void CheckOutcome();
    engine::Object* Find(const std::string& path) const;
    struct Motion {
        bool any = false;    // something moved since the last sample
        bool other = false;  // something besides the hero moved
    };
    // Moves since the last sample; updates the sample.
    Motion SampleMotion();

    LevelRunDef def_;
    std::unique_ptr<game::Game> game_;
    std::unique_ptr<engine::PointerDriver> pointer_;
    int level_ = 0;
    double startTime_ = 0;
    double simulated_ = 0;
    Outcome outcome_ = Outcome::None;
    int loseEvents_ = 0;
    bool stuck_ = false;
    double walkingSeconds_ = 0;
    std::map<const engine::Object*, engine::Vec2> lastSample_;
};

}  // namespace solver

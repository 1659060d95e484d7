#pragma once
// The whole game on one engine: the settings store, templates under assets/, every component
// type templates may name, the physics world, the two scenes and the persistent managers.
// The window build, the headless build, the scenario runner and tests all start here.
//
//   Game game(GameDef{.engine = {.storeInMemory = true, .virtualNow = ...}});
//   game.Start();                // "MainMenu", or the puzzle level asked for
//   game.GetEngine().StepFrames(60);

#include <memory>
#include <optional>

#include "engine/runtime/engine.h"
#include "game/core/scene_names.h"

namespace engine {
class ClipBank;
class ComponentRegistry;
class PhysicsWorld;
class RigLibrary;
class TemplateLibrary;
class TweenSystem;
}  // namespace engine

namespace game {

struct GameInput;
struct GameServices;
struct GameTables;

struct GameDef {
    engine::EngineDef engine;
    // Start straight in this puzzle level (a testing aid): it becomes "CurrentLevel".
    std::optional<int> startLevel;
    // A template file read as "Levels/level<startLevel>" (trying out a level or a fixture).
    std::optional<std::filesystem::path> levelFile;
    bool dev = false;  // shows the level-jump testing controls
    // Sound through the device (falls back to silence without one); off: the silent output.
    bool audioDevice = false;
    // The clips to play, shared with whoever made them: tools that make many games in one
    // process make one bank with silent music (nothing listens) for all of them. Empty: the
    // game's own bank, its music rendered in the background.
    std::shared_ptr<engine::ClipBank> audioClips;
};

class Game {
  public:
    explicit Game(GameDef def);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Engine& GetEngine() { return *engine_; }
    engine::World& GetWorld() { return engine_->GetWorld(); }
    engine::TemplateLibrary& Templates() { return *templates_; }
    // The data tables, loaded from assets/data at start-up (also the World's GameTables
    // service).
    const GameTables& Tables() const { return *tables_; }
    const GameDef& Def() const { return def_; }
    GameInput& Input() { return *input_; }

    // Loads the first scene. False (logged) when it could not be loaded, and, with nothing
    // saved, when the level asked for does not exist (no such level, a level file that is
    // missing or a folder) or its template has errors.
    bool Start();

  private:
    bool CheckStartLevel();
    GameDef def_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::ComponentRegistry> registry_;
    std::unique_ptr<engine::TemplateLibrary> templates_;
    std::unique_ptr<GameTables> tables_;
    std::unique_ptr<engine::RigLibrary> rigs_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<GameInput> input_;
};

}  // namespace game

/*
 * Puts one game together on an engine and picks its first scene. The constructor works in order of
 * need: engine, component registry, templates, data tables, then the systems and services that
 * live in the World, and the scenes last. The World is given plain pointers to objects that the
 * Game owns, so teardown has an order to keep too. Start then loads the home scene, or checks and
 * stores the requested level and loads the puzzle scene.
 */
#include "game/app/game.h"

#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/rig/rig_library.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"
#include "engine/templates/template_library.h"
#include "engine/tween/tween_system.h"
#include "game/adventure/battle_limits.h"
#include "game/app/game_input.h"
#include "game/app/game_services.h"
#include "game/core/key_save.h"
#include "game/core/puzzle_levels.h"
#include "game/data/load_data_helper.h"
#include "game/data/table_check.h"
#include "game/shell/game_scenes.h"

namespace game {

Game::Game(GameDef def) : def_(std::move(def)) {
    // Filled in before anything is built, so the engine, templates, tables and rigs all read from
    // the same folder.
    if (def_.engine.assetsDir.empty()) def_.engine.assetsDir = engine::DefaultAssetsDir();
    engine_ = std::make_unique<engine::Engine>(def_.engine);
    registry_ = std::make_unique<engine::ComponentRegistry>();
    engine::RegisterAllComponents(*registry_);
    templates_ =
        std::make_unique<engine::TemplateLibrary>(*registry_, def_.engine.assetsDir / "templates");
    // A file without a level number stands in for level 1, and that number is written back so that
    // Start takes the puzzle branch. With level 7 the file answers for "Levels/level7". The path
    // is made absolute against the working directory of this moment.
    if (def_.levelFile) {
        const int level = def_.startLevel.value_or(1);
        def_.startLevel = level;
        templates_->SetFileOverride("Levels/level" + std::to_string(level),
                                    std::filesystem::absolute(*def_.levelFile));
    }
    engine_->SetTemplates(templates_.get());
    engine::World& world = engine_->GetWorld();
    tables_ = std::make_unique<GameTables>(LoadGameData(def_.engine.assetsDir));
    // The templates must exist by now, because the tables are checked against the number of puzzle
    // levels found there. Problems are logged and construction goes on.
    LogTableProblems(*tables_, GameTableRequirements(CountPuzzleLevels(*templates_)));
    world.GetServices().Set<GameTables>(tables_.get());
    world.GetServices().Set<engine::ComponentRegistry>(registry_.get());
    rigs_ = std::make_unique<engine::RigLibrary>(def_.engine.assetsDir);
    world.GetServices().Set<engine::RigLibrary>(rigs_.get());
    physics_ = std::make_unique<engine::PhysicsWorld>(world);
    tweens_ = std::make_unique<engine::TweenSystem>(world);
    services_ = GameServices::Create(*engine_, def_);
    input_ = GameInput::Create(world);
    RegisterGameScenes(world);
}

// Services, tweens and physics go before the world; the objects that still refer to them are
// cut loose and die with the world.
Game::~Game() {
    // After this body the members are destroyed in reverse order of declaration, so the rigs,
    // tables and registry go before the engine. Clearing their World entries first keeps objects
    // that die later with the World from finding pointers to freed memory.
    input_.reset();
    engine::World& world = engine_->GetWorld();
    world.GetServices().Set<engine::RigLibrary>(nullptr);
    world.GetServices().Set<engine::ComponentRegistry>(nullptr);
    world.GetServices().Set<GameTables>(nullptr);
}

bool Game::Start() {
    if (def_.startLevel) {
        if (!CheckStartLevel()) return false;
        // Stored before the scene loads, so the level stays current even when LoadScene then
        // fails.
        engine_->Store().SetInt(KeySave::CurrentLevel, *def_.startLevel);
        engine_->Store().Save();
        return engine_->LoadScene(kPuzzleScene);
    }
    return engine_->LoadScene(kHomeScene);
}

// Checked before "CurrentLevel" is saved: a level that cannot be played must not become the
// player's current level.
bool Game::CheckStartLevel() {
    const std::string path = "Levels/level" + std::to_string(*def_.startLevel);
    if (def_.levelFile) {
        // With an error code, status() reports a missing file through its result and does not
        // throw.
        std::error_code ec;
        const auto status = std::filesystem::status(*def_.levelFile, ec);
        if (!std::filesystem::is_regular_file(status)) {
            engine::log::Error("level file {} {}", def_.levelFile->string(),
                               std::filesystem::is_directory(status) ? "is a folder, not a file"
                                                                     : "does not exist");
            return false;
        }
    } else if (!templates_->Exists(path)) {
        engine::log::Error("there is no puzzle level {} (no file {})", *def_.startLevel,
                           templates_->FileOf(path).string());
        return false;
    }
    const auto& errors = templates_->Check(path);
    if (errors.empty()) return true;
    for (const engine::Diagnostic& d : errors) engine::log::Error("{}", d.Text());
    engine::log::Error("level {} cannot be played: {} error(s) in {}", *def_.startLevel,
                       errors.size(), templates_->FileOf(path).string());
    return false;
}

}  // namespace game

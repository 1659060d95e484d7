/*
 * Builds and owns the engine, the component registry, the template library and the physics, then
 * opens the first scene. The order of construction matters: the library is made from the filled
 * registry, and the physics needs the engine's world.
 */
#include "game/shell/game.h"

#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"
#include "engine/templates/template_library.h"
#include "game/core/key_save.h"
#include "game/shell/game_scenes.h"

namespace game {

Game::Game(GameDef def) : def_(std::move(def)) {
    // Must come first, since both the engine and the templates path below use this directory.
    if (def_.engine.assetsDir.empty()) def_.engine.assetsDir = engine::DefaultAssetsDir();
    engine_ = std::make_unique<engine::Engine>(def_.engine);
    registry_ = std::make_unique<engine::ComponentRegistry>();
    engine::RegisterAllComponents(*registry_);
    templates_ =
        std::make_unique<engine::TemplateLibrary>(*registry_, def_.engine.assetsDir / "templates");
    // The engine gets a plain pointer; ownership stays with templates_.
    engine_->SetTemplates(templates_.get());
    physics_ = std::make_unique<engine::PhysicsWorld>(engine_->GetWorld());
    RegisterGameScenes(engine_->GetWorld(), def_);
}

// Physics goes before the world; its colliders and bodies are cut loose and die with their
// objects.
Game::~Game() = default;

bool Game::Start() {
    if (def_.startLevel) {
        // The start level overwrites the saved current level and is written out, so it outlasts
        // this run.
        engine_->Store().SetInt(KeySave::CurrentLevel, *def_.startLevel);
        engine_->Store().Save();
        return engine_->LoadScene(kPuzzleScene);
    }
    return engine_->LoadScene(kHomeScene);
}

}  // namespace game

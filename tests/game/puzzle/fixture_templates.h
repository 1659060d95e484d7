#pragma once
// What the puzzle tests stand on.
//
// FixtureTemplateDir: a template folder for fixture levels: the game's piece templates
// ("Pieces/...") beside one folder of fixture levels ("Fixtures/<name>"), joined by symbolic
// links in a temporary folder of this process. Shared with the pieces benchmark.
//
// PuzzleFixtureWorld: a headless engine with physics under the puzzle layer table, tweens,
// rigs, the puzzle components and such a template folder; what the pieces ask the sound and
// music players for is recorded in `sounds`.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/rig/rig_library.h"
#include "engine/runtime/engine.h"
#include "engine/scene_rig/rig_components.h"
#include "engine/sprite/sprite_components.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "engine/tween/tween_system.h"
#include "game/content/particle_presets.h"
#include "game/core/shared_state.h"
#include "game/puzzle/hero_sound.h"
#include "game/puzzle/puzzle_components.h"
#include "game/puzzle/puzzle_layers.h"

namespace game {

inline std::filesystem::path FixtureTemplateDir(std::string_view purpose,
                                                std::string_view fixtureFolder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
                   ("latch_" + std::string(purpose) + "_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path src = LATCH_SOURCE_DIR;
    for (auto [link, target] :
         {std::pair{"Pieces", src / "assets/templates/Pieces"},
          std::pair{"Fixtures", src / "tests/game/puzzle/fixtures" / fixtureFolder}}) {
        // The folder's name repeats when a process id comes round again, perhaps from another
        // checkout whose links point elsewhere or nowhere: make the links afresh.
        fs::path l = dir / link;
        if (fs::is_symlink(fs::symlink_status(l, ec))) fs::remove(l, ec);
        fs::create_directory_symlink(target, l, ec);
    }
    return dir;
}

class PuzzleFixtureWorld : public ::testing::Test {
  protected:
    // `recordMusic`: music operations are recorded too (else they are not heard at all).
    PuzzleFixtureWorld(std::filesystem::path templateDir, bool recordMusic) {
        engine::RegisterSpriteComponents(registry);
        engine::RegisterRigComponents(registry);
        RegisterPuzzleComponents(registry);
        templates = std::make_unique<engine::TemplateLibrary>(registry, std::move(templateDir));
        engine.SetTemplates(templates.get());
        world.GetServices().Set<engine::RigLibrary>(&rigs);
        UseGameParticlePresets(world);
        BoolLogicGame::isWin = BoolLogicGame::isLose = false;
        PuzzleLayers::Apply(world);
        sound.play = [this](SoundId id) { sounds.played.push_back(id); };
        sound.stop = [this](SoundId id) { sounds.stopped.push_back(id); };
        if (recordMusic)
            sound.music = [this](std::string_view op) { sounds.music.emplace_back(op); };
        world.GetServices().Set<PuzzleSound>(&sound);
    }
    ~PuzzleFixtureWorld() override {
        world.GetServices().Set<PuzzleSound>(nullptr);
        world.GetServices().Set<engine::RigLibrary>(nullptr);
    }

    engine::Engine engine{engine::EngineDef{.storeInMemory = true}};
    engine::World& world = engine.GetWorld();
    engine::PhysicsWorld physics{world};
    engine::TweenSystem tweens{world};
    engine::RigLibrary rigs{std::filesystem::path(LATCH_SOURCE_DIR) / "assets"};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> templates;
    // What the pieces asked the players for, in order per kind.
    struct HeardSounds {
        std::vector<SoundId> played;
        std::vector<SoundId> stopped;
        std::vector<std::string> music;
        void clear() {
            played.clear();
            stopped.clear();
            music.clear();
        }
    };
    int SoundCount(SoundId id) const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), id));
    }
    int StopCount(SoundId id) const {
        return static_cast<int>(std::count(sounds.stopped.begin(), sounds.stopped.end(), id));
    }
    int MusicCount(std::string_view op) const {
        return static_cast<int>(std::count(sounds.music.begin(), sounds.music.end(), op));
    }

    PuzzleSound sound;
    HeardSounds sounds;
};

}  // namespace game

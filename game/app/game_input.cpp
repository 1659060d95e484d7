#include "game/app/game_input.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/pointer_input.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"
#include "engine/ui/ui_system.h"

namespace game {

std::unique_ptr<GameInput> GameInput::Create(engine::World& world) {
    auto input = std::make_unique<GameInput>();
    input->ui = std::make_unique<engine::UiSystem>(world);
    input->pointer = std::make_unique<engine::PointerInput>(world);
    // Asked at every press: cameras come and go with scenes and move during play.
    input->pointer->SetViewSource([&world] {
        std::vector<engine::PointerView> views;
        for (engine::Camera* camera : engine::LiveCameras(world))
            views.push_back({camera->View(), camera->CanvasRect(), camera->CullingMask()});
        return views;
    });
    // What is drawn on top takes the tap.
    input->pointer->SetWorldSortKey([](const engine::Object& object) {
        engine::WorldSortKey key;
        if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
            key.sortingLayer = sprite->SortingLayer();
            key.order = sprite->Order();
        }
        return key;
    });
    return input;
}

// The pointer input goes first: it reads the UI while it lives.
GameInput::~GameInput() {
    pointer.reset();
}

}  // namespace game

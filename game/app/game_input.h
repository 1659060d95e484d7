#pragma once
// The player's input for one Game: the UI layer and the pointer input over the scene's live
// cameras, so a tap finds the UI first, then the world object under it through whichever
// camera shows that part of the screen.

#include <memory>

namespace engine {
class PointerInput;
class UiSystem;
class World;
}  // namespace engine

namespace game {

struct GameInput {
    std::unique_ptr<engine::UiSystem> ui;
    std::unique_ptr<engine::PointerInput> pointer;

    static std::unique_ptr<GameInput> Create(engine::World& world);
    ~GameInput();
};

}  // namespace game

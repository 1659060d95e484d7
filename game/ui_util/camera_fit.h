#pragma once
// Fitting cameras to the shape of the screen: rows of (smallest aspect, value), widest first.
// Screens narrower than the last row keep what the scene set.

#include <optional>
#include <span>

namespace engine {
class World;
class Camera;
}  // namespace engine

namespace game {

template <typename T>
struct AspectRow {
    float minAspect;
    T value;
};

// The value of the first row whose minAspect the aspect reaches, or none.
template <typename T>
std::optional<T> PickByAspect(float aspect, std::span<const AspectRow<T>> rows) {
    for (const AspectRow<T>& row : rows)
        if (aspect >= row.minAspect) return row.value;
    return std::nullopt;
}

// The scene's main camera: the first live camera in drawing order, or null.
engine::Camera* MainCamera(engine::World& world);

}  // namespace game

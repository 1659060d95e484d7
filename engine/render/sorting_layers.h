#pragma once
// Named sorting layers. DrawShape::sortingLayer and DrawText::sortingLayer are plain ints
// (lower draws first); these are the names the game's objects use for them. Layers other than
// these are allowed: they sort by value among the named ones.

#include <optional>
#include <string_view>

namespace engine {

struct SortingLayers {
    static constexpr int Background = -100;
    static constexpr int Default = 0;
    static constexpr int Foreground = 100;
    // Above every other layer: a control lifted over a tutorial mask uses it.
    static constexpr int B = 200;
};

// The named layers as an enumeration, for fields that templates write by name.
enum class SortingLayerId : int {
    Background = SortingLayers::Background,
    Default = SortingLayers::Default,
    Foreground = SortingLayers::Foreground,
    B = SortingLayers::B,
};

// The value of a layer by name ("Background", "Default", "Foreground", "b"); none for an
// unknown name (the caller names the file and field it came from).
inline std::optional<int> SortingLayerByName(std::string_view name) {
    if (name == "Background") return SortingLayers::Background;
    if (name == "Default") return SortingLayers::Default;
    if (name == "Foreground") return SortingLayers::Foreground;
    if (name == "b") return SortingLayers::B;
    return std::nullopt;
}

}  // namespace engine

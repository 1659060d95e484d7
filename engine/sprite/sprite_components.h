#pragma once
// Template declarations of this folder's components, for the program's RegisterAllComponents
// (engine/templates/register_all.h):
//
//   "SpriteRenderer": enabled, shape (Box, Circle, Polygon), size, pivot, cornerRadius,
//       points, color, outline, outlineColor, outlineWidth, sortingLayer, order
//   "Camera": enabled, orthographicSize, viewportPosition, viewportSize (fractions of the
//       canvas from its bottom-left corner), depth, cullingMask (int bits, -1 every layer),
//       clear (Sky, SolidColor), backgroundColor, fillWindow (draw over the letterbox bars)
//
// Sorting layers are written by name: "Background", "Default", "Foreground", "b".

namespace engine {

class ComponentRegistry;

void RegisterSpriteComponents(ComponentRegistry& registry);

// Declares the SortingLayerId names alone, for other components with a sorting-layer field
// (declaring them again is harmless).
void RegisterSortingLayerNames(ComponentRegistry& registry);

}  // namespace engine

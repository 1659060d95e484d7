#pragma once
// The traversal behind UiSystem: finds every graphic that draws now, with its frame, alpha,
// canvas sorting and tap setting, bottom first (see ui_system.h for the order).
//
// It runs every frame over every canvas, so it asks each component what it is once (through
// UiKindTable) and carries the nearest canvas's tap setting down the tree instead of looking
// components up per element.

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/ui/ui_system.h"

namespace engine {

class Component;

// What a component is to the UI traversal; a component may be several at once.
enum UiKind : uint8_t {
    kUiCanvas = 1,
    kUiRectTransform = 2,
    kUiGraphic = 4,
    kUiSelectable = 8,
    kUiClickReceiver = 16,
};

// The UiKind bits of each component class met so far, keyed by its dynamic type: one typeid
// and a table probe per component instead of a dynamic_cast per kind.
class UiKindTable {
  public:
    uint8_t Of(const Component& component);

  private:
    struct Slot {
        const std::type_info* type = nullptr;
        uint8_t kinds = 0;
    };
    void Grow();
    std::vector<Slot> slots_ = std::vector<Slot>(64);
    size_t used_ = 0;
};

// Fills `out` (cleared first) with every graphic of `world` that draws now, bottom first.
void CollectUiElements(const World& world, UiKindTable& kinds, std::vector<UiElement>& out);

}  // namespace engine

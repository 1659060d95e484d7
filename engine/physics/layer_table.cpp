/*
 * Keeps the layer names and one 32-bit mask per layer, where bit b of masks_[a] says that layers a
 * and b touch. Names resolve to numbers through one linear search, which also guards against
 * duplicates and builds masks. Switching a pair writes both layers' masks and bumps the version
 * only when something changed.
 */
#include "engine/physics/layer_table.h"

#include "engine/log/log.h"

namespace engine {

namespace {
// LayerToName returns a reference, so its empty answer must outlive the call.
const std::string kNoName;
}

const std::string& LayerTable::LayerToName(int layer) const {
    return Valid(layer) ? names_[layer] : kNoName;
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings; without this an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

void LayerTable::SetLayerName(int layer, std::string name) {
    if (!Valid(layer)) {
        log::Error("physics layer {} is out of range [0, {}); name '{}' not set", layer,
                   kLayerCount, name);
        return;
    }
    int existing = NameToLayer(name);
    // Giving a layer its own name again passes, and so does an empty name, which can clear several
    // layers.
    if (existing >= 0 && existing != layer) {
        log::Error("physics layer name '{}' is already layer {}; not given to layer {}", name,
                   existing, layer);
        return;
    }
    names_[layer] = std::move(name);
}

uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            log::Error("no physics layer named '{}' for a layer mask", name);
            continue;
        }
        mask |= 1u << layer;
    }
    return mask;
}

void LayerTable::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        log::Error("IgnoreLayerCollision({}, {}): layers must be in [0, {})", a, b, kLayerCount);
        return;
    }
    // An unchanged switch leaves version_ alone, so contacts are not filtered again for nothing.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
    ++version_;
}

bool LayerTable::GetIgnoreLayerCollision(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return ((masks_[a] >> b) & 1u) == 0;
}

}  // namespace engine

#include "engine/rig/rig_data.h"

namespace engine {

const RigShape* SkinSlot::FindShape(std::string_view shapeName) const {
    for (const auto& shape : shapes)
        if (shape.name == shapeName) return &shape;
    return nullptr;
}

int RigData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int RigData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const SkinData* RigData::FindSkin(std::string_view skinName) const {
    for (const auto& skin : skins)
        if (skin.name == skinName) return &skin;
    return nullptr;
}

const AnimationData* RigData::FindAnimation(std::string_view animationName) const {
    for (const auto& animation : animations)
        if (animation.name == animationName) return &animation;
    return nullptr;
}

const RigShape* RigData::ResolveShape(const SkinData& skin, int slot,
                                      std::string_view shapeName) const {
    if (shapeName.empty() || slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    if (const RigShape* own = skin.slots[slot].FindShape(shapeName)) return own;
    if (&skin != &skins.front()) return skins.front().slots[slot].FindShape(shapeName);
    return nullptr;
}

}  // namespace engine

// Posing: set-up pose, sampling the current animation, and bone world transforms.

#include <algorithm>

#include "engine/rig/rig_player.h"

namespace engine {
namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Index of the last key at or before `time`, or -1 before the first key.
template <typename V>
int KeyAtOrBefore(const std::vector<RigKey<V>>& keys, float time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const RigKey<V>& key) { return t < key.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Eased value between the keys around `time`; held before the first and after the last.
template <typename V>
V SampleEased(const std::vector<RigKey<V>>& keys, float time) {
    int i = KeyAtOrBefore(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    const RigKey<V>& a = keys[i];
    const RigKey<V>& b = keys[i + 1];
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1;
    return Mix(a.value, b.value, Evaluate(a.ease, t));
}

// The value of the last key reached; null before the first key (the set-up value stays).
template <typename V>
const V* SampleStepped(const std::vector<RigKey<V>>& keys, float time) {
    int i = KeyAtOrBefore(keys, time);
    return i < 0 ? nullptr : &keys[i].value;
}

}  // namespace

void RigPlayer::ApplySetupPose() {
    const RigData& rig = *rig_;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = rig.bones[i];
        bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& s = rig.slots[i];
        const auto& skinColor = skin_->slots[i].color;
        slots_[i].color = skinColor ? *skinColor : s.color;
        slots_[i].visible = s.visible;
        slots_[i].shapeName = &s.shape;
    }
    worldDirty_ = true;
}

void RigPlayer::ResolveShapes() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        SlotPose& slot = slots_[i];
        // Pointers into the immutable rig data: equal pointers mean the same name, and
        // different pointers to equal text still resolve to the same shape.
        if (slot.resolvedName == slot.shapeName) continue;
        if (!slot.resolvedName || *slot.resolvedName != *slot.shapeName)
            slot.shape = rig_->ResolveShape(*skin_, static_cast<int>(i), *slot.shapeName);
        slot.resolvedName = slot.shapeName;
    }
}

void RigPlayer::ApplyPose() {
    ApplySetupPose();
    if (current_) {
        const float time = AnimationTime();
        for (const BoneTimeline& timeline : current_->bones) {
            BonePose& pose = bones_[timeline.bone];
            if (!timeline.translate.empty()) {
                Vec2 offset = SampleEased(timeline.translate, time);
                pose.x += offset.x;
                pose.y += offset.y;
            }
            if (!timeline.rotate.empty()) pose.rotation += SampleEased(timeline.rotate, time);
            if (!timeline.scale.empty()) {
                Vec2 factor = SampleEased(timeline.scale, time);
                pose.scaleX *= factor.x;
                pose.scaleY *= factor.y;
            }
        }
        for (const SlotTimeline& timeline : current_->slots) {
            SlotPose& slot = slots_[timeline.slot];
            if (!timeline.color.empty()) slot.color = SampleEased(timeline.color, time);
            if (const bool* visible = SampleStepped(timeline.visible, time))
                slot.visible = *visible;
            if (const std::string* shape = SampleStepped(timeline.shape, time))
                slot.shapeName = shape;
        }
    }
    ResolveShapes();
}

void RigPlayer::ComputeWorldTransforms() {
    const RigData& rig = *rig_;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& p = bones_[i];
        Affine2 local = Affine2::FromTRS({p.x, p.y}, p.rotation * kDegToRad, {p.scaleX, p.scaleY});
        int parent = rig.bones[i].parent;  // always an earlier bone
        world_[i] = parent >= 0 ? world_[parent] * local : local;
    }
    worldDirty_ = false;
}

Affine2 RigRootTransform::ToAffine() const {
    return Affine2::FromTRS(position, rotation, {flipX ? -scale.x : scale.x, scale.y});
}

}  // namespace engine

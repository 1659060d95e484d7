#pragma once
// The 32 physics layers: a name for each and a switch for every pair saying whether colliders
// on the two layers touch. Objects pick their layer with Object::SetLayer; the game names its
// own layers, nothing here is game specific.
//
// Every pair collides until told otherwise. Changes take effect at the next fixed step (the
// physics world re-filters its existing contacts when the table's version changes).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerTable {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // Empty for an unnamed layer and for numbers outside [0, 32).
    const std::string& LayerToName(int layer) const;
    // The layer with this name, or -1.
    int NameToLayer(std::string_view name) const;
    // Logs and ignores numbers outside [0, 32) and a name already used by another layer.
    void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names are logged and left out.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    // Makes the two layers stop (ignore = true) or resume touching. Symmetric.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Whether colliders on these layers touch (false for numbers out of range).
    bool ShouldCollide(int a, int b) const {
        if (!Valid(a) || !Valid(b)) return false;
        return (masks_[a] >> b) & 1u;
    }
    // Bit b set when layer `layer` touches layer b.
    uint32_t CollisionMask(int layer) const { return Valid(layer) ? masks_[layer] : 0; }

    // Bumped by every change of a collision switch.
    uint64_t Version() const { return version_; }

    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    // True when `layer` is in `mask` (false for numbers out of range).
    static bool InMask(int layer, uint32_t mask) { return Valid(layer) && ((mask >> layer) & 1u); }

  private:
    std::array<std::string, kLayerCount> names_{};
    std::array<uint32_t, kLayerCount> masks_ = [] {
        std::array<uint32_t, kLayerCount> m{};
        m.fill(kAllLayers);
        return m;
    }();
    uint64_t version_ = 0;
};

}  // namespace engine

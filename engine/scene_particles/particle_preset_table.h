#pragma once
// The ready-made effects a program offers its ParticleSystems and templates, by identifier. The
// engine ships none: the program builds a table of its own presets and registers it as a World
// service (and hands the same entries to RegisterParticleComponents for the template names).
//
// An identifier is the entry's index in the table. Makers are plain functions of a tint, which
// each preset may use or ignore.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/particles/particle_effect_def.h"

namespace engine {

enum class ParticlePresetId : uint16_t {};

struct ParticlePresetEntry {
    std::string_view name;  // as templates write it ("Smoke"); must outlive the table
    ParticleEffectDef (*make)(Color tint);
};

class ParticlePresetTable {
  public:
    explicit ParticlePresetTable(std::span<const ParticlePresetEntry> entries);

    // The entry of `id`, or null when the table has none.
    const ParticlePresetEntry* Find(ParticlePresetId id) const;
    std::span<const ParticlePresetEntry> Entries() const { return entries_; }

  private:
    std::vector<ParticlePresetEntry> entries_;
};

}  // namespace engine

/*
 * Copies the program's preset entries and looks them up by index; with three entries, id 3 already
 * gives null.
 */
#include "engine/scene_particles/particle_preset_table.h"

namespace engine {

ParticlePresetTable::ParticlePresetTable(std::span<const ParticlePresetEntry> entries)
    : entries_(entries.begin(), entries.end()) {}

const ParticlePresetEntry* ParticlePresetTable::Find(ParticlePresetId id) const {
    const auto index = static_cast<size_t>(id);
    return index < entries_.size() ? &entries_[index] : nullptr;
}

}  // namespace engine

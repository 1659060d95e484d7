#pragma once
// Reads rig files (format: see rig_data.h) into shared, immutable RigData.
//
// Loading is all or nothing: on any fault the result holds no rig and one message that names
// the source, the JSON path and the field, e.g.
//   "rigs/hero.json: bones[2].parent: unknown bone parent 'hips'"
// The message has already been written to the log as an error when the call returns.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/rig/rig_data.h"

namespace engine {

struct RigLoadResult {
    std::shared_ptr<const RigData> rig;  // null on failure
    std::string error;                   // empty on success

    explicit operator bool() const { return rig != nullptr; }
};

// Parses `json`; `sourceName` names it in messages and becomes RigData::name.
RigLoadResult LoadRigFromText(std::string_view json, std::string_view sourceName);

// Reads and parses a file. `sourceName` defaults to the file path.
RigLoadResult LoadRigFromFile(const std::filesystem::path& file, std::string_view sourceName = {});

}  // namespace engine

/*
 * Looks a path up without building a string, and on a miss loads the file and stores the result,
 * null included.
 */
#include "engine/rig/rig_library.h"

#include "engine/rig/rig_loader.h"

namespace engine {

std::shared_ptr<const RigData> RigLibrary::Get(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::string file = std::string(path) + ".json";
    auto result = LoadRigFromFile(root_ / file, file);
    cache_.emplace(std::string(path), result.rig);
    return result.rig;
}

}  // namespace engine

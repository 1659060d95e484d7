#pragma once
// Loads each rig file once and hands the same immutable RigData to every player of it.
//
// Paths are asset paths without extension: "rigs/hero" reads <assets root>/rigs/hero.json.
// A failed load is remembered too, so a broken file is reported once, not once per spawn.
// Main thread only, like the rest of the scene code.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/rig/rig_data.h"

namespace engine {

class RigLibrary {
  public:
    explicit RigLibrary(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

    // The rig at `path`, or null when it failed to load (the reason was logged).
    std::shared_ptr<const RigData> Get(std::string_view path);

    // Forgets every cached rig; players keep the data they already hold.
    void Clear() { cache_.clear(); }

  private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const RigData>, std::less<>> cache_;
};

}  // namespace engine

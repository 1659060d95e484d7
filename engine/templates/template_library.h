#pragma once
// Object templates read from JSON files: "Levels/level7" is <directory>/Levels/level7.json.
// The game's directory is assets/templates. A library may read several folders (roots), each
// mounted at a path prefix: with the roots {"", assets/templates} and {"Fixtures", dir},
// "Pieces/pin" is assets/templates/Pieces/pin.json and "Fixtures/lava" is dir/lava.json. The
// first root that mounts a path and holds its file wins. A template is parsed, expanded (nested
// templates and their overrides) and checked as a whole once, on first use; the result is cached
// until ClearCache.
//
// A template with any problem builds nothing: every problem is logged (file, object path,
// field) and Build returns null. A good one is built inside a spawn batch, so nothing wakes
// before the whole tree exists and every reference is set. Should building still fail (a
// setter or constructor throwing), the objects made so far are destroyed before anything woke.
// The format is described in docs/templates.md.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template_source.h"
#include "engine/templates/diagnostic.h"
#include "engine/templates/template_compiler.h"
#include "engine/templates/template_plan.h"

namespace engine {

class ComponentRegistry;

// A folder of templates mounted at `prefix` ("" for the top, else a folder name such as
// "Fixtures", without slashes at either end).
struct TemplateRoot {
    std::string prefix;
    std::filesystem::path directory;
};

class TemplateLibrary : public TemplateSource {
  public:
    // `registry` must outlive the library.
    TemplateLibrary(const ComponentRegistry& registry, std::filesystem::path directory);
    // Several roots, searched in order; at least one.
    TemplateLibrary(const ComponentRegistry& registry, std::vector<TemplateRoot> roots);

    // True when `path` is a usable template path and its file exists.
    bool Exists(std::string_view path) const override;
    Object* Build(World& world, std::string_view path, Object* parent) override;

    // Every problem of this template's own file, without logging; empty when it builds. A
    // placed template with problems shows up as one line here ("has errors") and with its own
    // problems when it is checked itself.
    const std::vector<Diagnostic>& Check(std::string_view path);

    // Every template under the roots, as paths ("Levels/level7"), sorted, each once.
    std::vector<std::string> List() const;

    // Forgets everything parsed, so edited files are read again.
    void ClearCache() { cache_.clear(); }

    // Reads template `path` from `file` instead of its place under the directory (a level file
    // opened for testing); the templates it places still come from the directory.
    void SetFileOverride(std::string path, std::filesystem::path file);

    // The file `path` is read from: its override, else the first mounting root's file that
    // exists, else the file the first mounting root would hold (for messages); empty when no
    // root mounts the path.
    std::filesystem::path FileOf(std::string_view path) const;
    // The first root's folder.
    const std::filesystem::path& Directory() const { return roots_.front().directory; }
    const std::vector<TemplateRoot>& Roots() const { return roots_; }

  private:
    std::map<std::string, std::filesystem::path, std::less<>> overrides_;
    struct Entry {
        bool compiling = true;
        bool ok = false;
        bool fileRead = false;
        std::shared_ptr<const Plan> plan;  // shared so a build outlives a ClearCache
        std::vector<Diagnostic> errors;
        std::vector<std::string> failedNested;  // placed templates that have errors of their own
    };

    Entry& Compile(std::string_view path);
    NestedTemplate Nested(std::string_view path);
    void LogErrors(const std::string& path, std::vector<std::string>& logged) const;

    const ComponentRegistry& registry_;
    std::vector<TemplateRoot> roots_;
    std::map<std::string, Entry, std::less<>> cache_;
    std::vector<std::string> compiling_;    // the include chain being compiled, for cycle messages
    std::vector<Entry*> compilingEntries_;  // parallel to compiling_
};

}  // namespace engine

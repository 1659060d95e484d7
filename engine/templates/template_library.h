#pragma once
// Object templates read from JSON files: "Levels/level7" is <directory>/Levels/level7.json.
// The game's directory is assets/templates. A template is parsed, expanded (nested templates
// and their overrides) and checked as a whole once, on first use; the result is cached until
// ClearCache.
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

class TemplateLibrary : public TemplateSource {
  public:
    // `registry` must outlive the library.
    TemplateLibrary(const ComponentRegistry& registry, std::filesystem::path directory);

    // True when `path` is a usable template path and its file exists.
    bool Exists(std::string_view path) const override;
    Object* Build(World& world, std::string_view path, Object* parent) override;

    // Every problem of this template's own file, without logging; empty when it builds. A
    // placed template with problems shows up as one line here ("has errors") and with its own
    // problems when it is checked itself.
    const std::vector<Diagnostic>& Check(std::string_view path);

    // Every template under the directory, as paths ("Levels/level7"), sorted.
    std::vector<std::string> List() const;

    // Forgets everything parsed, so edited files are read again.
    void ClearCache() { cache_.clear(); }

    // Reads template `path` from `file` instead of its place under the directory (a level file
    // opened for testing); the templates it places still come from the directory.
    void SetFileOverride(std::string path, std::filesystem::path file);

    std::filesystem::path FileOf(std::string_view path) const;
    const std::filesystem::path& Directory() const { return directory_; }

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
    std::filesystem::path directory_;
    std::map<std::string, Entry, std::less<>> cache_;
    std::vector<std::string> compiling_;    // the include chain being compiled, for cycle messages
    std::vector<Entry*> compilingEntries_;  // parallel to compiling_
};

}  // namespace engine

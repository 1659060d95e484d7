// validate [assets-dir]: checks every object template under <assets-dir>/templates (default
// assets/templates), prints each problem on its own line and a one-line summary. Exit status:
// 0 when every template is fine, 1 when any has a problem, 2 when the folder cannot be used.

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "engine/easing/ease.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/register_all.h"
#include "engine/templates/template_library.h"

int main(int argc, char** argv) {
    if (argc > 2 ||
        (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        fmt::print(stderr, "usage: validate [assets-dir]   (checks <assets-dir>/templates)\n");
        return 2;
    }
    std::filesystem::path assets = argc == 2 ? argv[1] : "assets";
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        fmt::print(stderr, "validate: {} is not a folder\n", assets.string());
        return 2;
    }

    engine::ComponentRegistry registry;
    // The easing curves the engine knows; the game's registration may replace the check.
    registry.SetEaseValidator(
        [](std::string_view name) { return engine::EaseFromName(name).has_value(); });
    engine::RegisterAllComponents(registry);
    if (registry.Empty())
        fmt::print("validate: note: no component types are registered in this build\n");

    engine::TemplateLibrary library(registry, assets / "templates");
    int errors = 0;
    int failed = 0;
    std::vector<std::string> paths = library.List();
    for (const std::string& path : paths) {
        const auto& problems = library.Check(path);
        if (problems.empty()) continue;
        ++failed;
        for (const auto& problem : problems) {
            fmt::print("{}\n", problem.Text());
            ++errors;
        }
    }
    if (errors == 0)
        fmt::print("validate: {} templates checked in {}, no errors\n", paths.size(),
                   library.Directory().string());
    else
        fmt::print("validate: {} templates checked in {}, {} error(s) in {} template(s)\n",
                   paths.size(), library.Directory().string(), errors, failed);
    return errors == 0 ? 0 : 1;
}

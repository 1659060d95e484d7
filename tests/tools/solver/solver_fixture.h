#pragma once
// An assets folder for the solver's tests: the game's own data, rigs and templates, with the
// fixture levels of tests/tools/solver/fixtures standing in for Levels/.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace solver::testing {

inline std::filesystem::path FixtureAssets() {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("latch_solver_assets_" + std::to_string(::getpid()));
    const fs::path src = fs::path(LATCH_SOURCE_DIR) / "assets";
    std::error_code ec;
    fs::create_directories(dir / "templates", ec);
    // The folder's name repeats when a process id comes round again, perhaps from another
    // checkout whose links point elsewhere or nowhere: make the links afresh.
    auto link = [&ec](const fs::path& target, const fs::path& at) {
        if (fs::is_symlink(fs::symlink_status(at, ec))) fs::remove(at, ec);
        fs::create_directory_symlink(target, at, ec);
    };
    link(src / "data", dir / "data");
    link(src / "rigs", dir / "rigs");
    for (const auto& folder : fs::directory_iterator(src / "templates", ec))
        if (folder.is_directory() && folder.path().filename() != "Levels")
            link(folder.path(), dir / "templates" / folder.path().filename());
    link(fs::path(LATCH_SOURCE_DIR) / "tests/tools/solver/fixtures", dir / "templates/Levels");
    return dir;
}

}  // namespace solver::testing

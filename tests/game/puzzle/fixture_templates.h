#pragma once
// A template folder for fixture levels: the game's piece templates ("Pieces/...") beside one
// folder of fixture levels ("Fixtures/<name>"), joined by symbolic links in a temporary folder
// of this process. Shared by the puzzle tests and the pieces benchmark.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

inline std::filesystem::path FixtureTemplateDir(std::string_view purpose,
                                                std::string_view fixtureFolder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
                   ("latch_" + std::string(purpose) + "_" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path src = LATCH_SOURCE_DIR;
    for (auto [link, target] :
         {std::pair{"Pieces", src / "assets/templates/Pieces"},
          std::pair{"Fixtures", src / "tests/game/puzzle/fixtures" / fixtureFolder}}) {
        // The folder's name repeats when a process id comes round again, perhaps from another
        // checkout whose links point elsewhere or nowhere: make the links afresh.
        fs::path l = dir / link;
        if (fs::is_symlink(fs::symlink_status(l, ec))) fs::remove(l, ec);
        fs::create_directory_symlink(target, l, ec);
    }
    return dir;
}

}  // namespace game

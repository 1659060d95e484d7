/*
 * Picks one candidate folder from the flag or the environment, then makes it absolute, creates it
 * and checks that it can be used. Choose settles on a single source before the disk is touched, so
 * a failure later reports that source and does not move on to the next. Success is judged by an
 * empty error string, so each failing path has to fill it in.
 */
#include "engine/platform_dir/data_dir.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the search goes on to the next one.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// Where the data goes and which setting chose it (for the error text).
struct Choice {
    fs::path path;
    std::string source;
};

std::optional<Choice> Choose(std::optional<std::string_view> flagValue, std::string* error) {
    if (flagValue) {
        if (flagValue->empty()) {
            *error = "--data-dir was given an empty path";
            return std::nullopt;
        }
        return Choice{fs::path(*flagValue), "--data-dir"};
    }
    if (auto dir = Env("LATCHLANDS_DATA_DIR")) return Choice{fs::path(*dir), "LATCHLANDS_DATA_DIR"};
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return Choice{fs::path(*xdg) / "latchlands", "XDG_DATA_HOME"};
    if (auto home = Env("HOME"); home && fs::path(*home).is_absolute())
        return Choice{fs::path(*home) / ".local" / "share" / "latchlands", "HOME"};
    *error =
        "no data directory: none of --data-dir, LATCHLANDS_DATA_DIR, XDG_DATA_HOME (absolute) "
        "or HOME (absolute) is set";
    return std::nullopt;
}

}  // namespace

DataDirectoryResult ResolveDataDirectory(std::optional<std::string_view> flagValue) {
    DataDirectoryResult result;
    std::optional<Choice> choice = Choose(flagValue, &result.error);
    if (!choice) return result;

    std::error_code ec;
    // The normalising is purely textual and does not resolve symlinks: "saves/../data" started
    // from /srv/game becomes /srv/game/data.
    const fs::path path = fs::absolute(choice->path, ec).lexically_normal();
    if (ec) {
        // Reports the path as it was chosen, since the absolute one could not be worked out.
        result.error = fmt::format("data directory {} (from {}): {}", choice->path.string(),
                                   choice->source, ec.message());
        return result;
    }
    fs::create_directories(path, ec);
    if (ec) {
        result.error = fmt::format("cannot create data directory {} (from {}): {}", path.string(),
                                   choice->source, ec.message());
        return result;
    }
    // create_directories succeeds quietly on an existing path; make sure it is a usable folder.
    if (!fs::is_directory(path, ec)) {
        result.error = fmt::format("data directory {} (from {}) exists but is not a directory",
                                   path.string(), choice->source);
        return result;
    }
    // A folder needs execute permission as well as write before files inside it can be opened or
    // created.
    if (::access(path.c_str(), R_OK | W_OK | X_OK) != 0) {
        result.error = fmt::format("data directory {} (from {}) is not writable: {}", path.string(),
                                   choice->source, std::strerror(errno));
        return result;
    }
    // Set only after the last check, so a failed result carries an empty path.
    result.path = path;
    return result;
}

}  // namespace engine

#pragma once
// Where the game keeps the player's data (the settings store) on a desktop machine.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataDirectoryResult {
    std::filesystem::path path;  // absolute; empty on failure
    std::string error;           // names the path that failed; empty on success
    explicit operator bool() const { return error.empty(); }
};

// The first of: `flagValue` (the --data-dir command-line value), $LATCHLANDS_DATA_DIR,
// $XDG_DATA_HOME/latchlands, $HOME/.local/share/latchlands. Unset or empty variables are
// skipped, and so is a relative $XDG_DATA_HOME or $HOME (the XDG rule: such a value is
// invalid); a relative flag or $LATCHLANDS_DATA_DIR is taken from the working directory. An
// empty flag value is an error, not a fallback: the player asked for a place and gave none.
// The chosen folder is created with its parents; failing that, or when the path is not a
// writable folder, the error names it (nothing falls back silently to another place).
DataDirectoryResult ResolveDataDirectory(std::optional<std::string_view> flagValue);

}  // namespace engine

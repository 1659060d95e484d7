#pragma once
// Finds the game's font on the machine. Texts are drawn in DejaVu Sans Bold (the
// fonts-dejavu-core package); when it is not at its usual path, the font folders are searched
// for it by file name, and failing that any TrueType font is taken so the game still shows
// its texts.

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

inline constexpr const char* kDefaultFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDefaultFontFile = "DejaVuSans-Bold.ttf";

struct FontSearch {
    // Tried first, as is.
    std::filesystem::path preferred = kDefaultFontPath;
    // Searched recursively, in order: first for `preferred`'s file name, then for any .ttf
    // (the alphabetically first one, so the choice does not depend on directory order).
    std::vector<std::filesystem::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
};

// The font to use, or none (after logging an error naming every place searched).
std::optional<std::filesystem::path> LocateFont(const FontSearch& search);

}  // namespace engine

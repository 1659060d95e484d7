/*
 * Picks a font file in three steps: the preferred path as it stands, then a file of the same name
 * under the search roots, then the first .ttf under them. Each step runs only when the one before
 * found nothing. File system errors go into error codes and count as "not found".
 */
#include "engine/render/font_locator.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/log/log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

// Regular files under `root` whose name satisfies `match`, sorted. Unreadable folders are
// skipped (a font folder we may not enter is not an error of ours).
template <typename Match>
std::vector<fs::path> FindUnder(const fs::path& root, Match match) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return found;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Separate from `ec`, so one file that cannot be queried is passed over instead of ending
        // the walk.
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && match(it->path())) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool HasTtfExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf";
}

}  // namespace

std::optional<fs::path> LocateFont(const FontSearch& search) {
    if (IsFile(search.preferred)) return search.preferred;
    const fs::path wanted =
        search.preferred.empty() ? fs::path(kDefaultFontFile) : search.preferred.filename();
    // Every root is tried for the exact name before any substitute, so the wanted font in the last
    // root wins over another .ttf in the first.
    for (const fs::path& root : search.roots) {
        auto same = FindUnder(root, [&](const fs::path& p) { return p.filename() == wanted; });
        if (!same.empty()) return same.front();
    }
    for (const fs::path& root : search.roots) {
        auto any = FindUnder(root, HasTtfExtension);
        if (!any.empty()) {
            log::Warning("Font: {} not found; using {}", wanted.string(), any.front().string());
            return any.front();
        }
    }
    std::string roots;
    // The separator is empty for the first root only: two roots give "a, b".
    for (const fs::path& root : search.roots) roots += (roots.empty() ? "" : ", ") + root.string();
    log::Error("Font: no font found: {} does not exist and no .ttf file is under [{}]",
               search.preferred.string(), roots);
    return std::nullopt;
}

}  // namespace engine

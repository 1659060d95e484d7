#pragma once
// The contact sheet: one PNG with the first frame of every level side by side, each tile
// labelled with its level number, rendered offscreen (no display needed), so every level
// can be reviewed at a glance.

#include <filesystem>
#include <vector>

#include "tools/solver/level_run.h"

namespace solver {

struct ContactSheetDef {
    std::filesystem::path path;
    int columns = 6;
    int tileWidth = 270;  // pixels; tiles keep the game's portrait 9:16 shape
    int tileHeight = 480;
    int gap = 6;
};

// The sheets a list of levels is drawn on: one per block of `perSheet` level numbers (1-30,
// 31-60, ...), so that each stays small enough to look at. Levels of one block keep `path`;
// levels of several blocks give each sheet a file named after the levels it holds:
// levels.png -> levels_1-30.png, levels_31-60.png, levels_91-100.png. `levels` is sorted.
struct SheetPart {
    std::filesystem::path path;
    std::vector<int> levels;
};
std::vector<SheetPart> SplitIntoSheets(const std::filesystem::path& path,
                                       const std::vector<int>& levels, int perSheet = 30);

// Renders the world of `run` as it is now into a PNG of one tile's size. False (logged) on a
// renderer or file failure.
bool RenderFrameTo(LevelRun& run, const std::filesystem::path& path, int width = 540,
                   int height = 960);

// Renders the first frame of each level into one sheet. False (logged) when the renderer
// cannot be made, a level cannot be loaded, or the file cannot be written; the levels that
// loaded are still drawn.
bool RenderContactSheet(const LevelRunDef& runDef, const std::vector<int>& levels,
                        const ContactSheetDef& def);

}  // namespace solver

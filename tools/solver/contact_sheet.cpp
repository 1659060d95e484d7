/*
 * Draws loaded levels offscreen and writes them as PNG files, either one world at a time or as a
 * grid of first frames. For the grid, one renderer of tile size and one level run serve all the
 * levels in turn: each level is loaded, drawn, read back as pixels and copied into a sheet image
 * held in memory, which is saved once at the end. Splitting a long list of levels over several
 * sheets is a separate step that only works out paths and level lists.
 */
#include "tools/solver/contact_sheet.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/sprite/scene_draw.h"
#include "engine/window/screenshot.h"

namespace solver {
namespace {

// Copies row by row, at 4 bytes per pixel. Rows above or below the sheet are skipped and the right
// edge is cut off at the sheet's width; x0 must not be negative, as the left edge is not clipped.
void Blit(const engine::RgbaImage& tile, engine::RgbaImage& sheet, int x0, int y0) {
    for (int y = 0; y < tile.height; ++y) {
        const int sy = y0 + y;
        if (sy < 0 || sy >= sheet.height) continue;
        const int w = std::min(tile.width, sheet.width - x0);
        if (w <= 0) continue;
        std::copy_n(tile.pixels.begin() + static_cast<size_t>(y) * tile.width * 4, w * 4,
                    sheet.pixels.begin() + (static_cast<size_t>(sy) * sheet.width + x0) * 4);
    }
}

}  // namespace

std::vector<SheetPart> SplitIntoSheets(const std::filesystem::path& path,
                                       const std::vector<int>& levels, int perSheet) {
    std::vector<SheetPart> parts;
    for (int level : levels) {
        // Levels count from 1, so with 30 per sheet level 30 falls in block 0 and level 31 in
        // block 1. Only the last part is compared, which is why the list must be sorted.
        const int block = (level - 1) / perSheet;
        if (parts.empty() || (parts.back().levels.back() - 1) / perSheet != block)
            parts.push_back(SheetPart{.path = path, .levels = {}});
        parts.back().levels.push_back(level);
    }
    // Names come from the levels really held, not the block's bounds: a block holding only 95
    // gives levels_95-95.png.
    if (parts.size() > 1)
        for (SheetPart& part : parts)
            part.path = path.parent_path() / fmt::format("{}_{}-{}{}", path.stem().string(),
                                                         part.levels.front(), part.levels.back(),
                                                         path.extension().string());
    return parts;
}

bool RenderFrameTo(LevelRun& run, const std::filesystem::path& path, int width, int height) {
    auto renderer =
        engine::Renderer::CreateOffscreen(engine::RendererDef{.width = width, .height = height});
    if (!renderer) return false;
    engine::DrawWorld(run.GetWorld(), *renderer);
    return renderer->SavePNG(path);
}

bool RenderContactSheet(const LevelRunDef& runDef, const std::vector<int>& levels,
                        const ContactSheetDef& def) {
    auto renderer = engine::Renderer::CreateOffscreen(
        engine::RendererDef{.width = def.tileWidth, .height = def.tileHeight});
    if (!renderer) return false;
    // Seven levels in 6 columns take (7 + 5) / 6 = 2 rows. The inner max keeps the clamp's upper
    // bound at 1 for an empty list.
    const int columns = std::clamp(def.columns, 1, std::max(1, static_cast<int>(levels.size())));
    const int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
    engine::RgbaImage sheet;
    // A gap runs around the outside too, hence one more gap than tiles: 6 columns of 270 with gaps
    // of 6 make 1662 pixels.
    sheet.width = columns * def.tileWidth + (columns + 1) * def.gap;
    sheet.height = std::max(1, rows) * def.tileHeight + (std::max(1, rows) + 1) * def.gap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    // Sets alpha alone, so gaps and missing tiles show as opaque black.
    for (size_t i = 3; i < sheet.pixels.size(); i += 4) sheet.pixels[i] = 255;

    bool ok = true;
    LevelRun run(runDef);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!run.Load(levels[i])) {
            engine::log::Error("contact sheet: level {} could not be loaded; its tile is empty",
                               levels[i]);
            ok = false;
            continue;
        }
        engine::SceneDrawPass pass;
        pass.SetTextMeasure([&renderer](std::string_view text, float size) {
            return renderer->MeasureText(text, size);
        });
        engine::RenderFrame frame;
        pass.Build(run.GetWorld(), frame);
        // The level number at the bottom, under the HUD's buttons (canvas units: 1080 x 1920,
        // y down).
        frame.ui.Add(engine::DrawText{.text = fmt::format("{}", levels[i]),
                                      .position = {540, 1880},
                                      .size = 90,
                                      .color = {1, 1, 1, 1},
                                      .align = 0,
                                      .sortingLayer = 1000,
                                      .order = 1000});
        renderer->Render(frame);
        engine::RgbaImage tile = renderer->CaptureRGBA();
        if (tile.Empty()) {
            ok = false;
            continue;
        }
        // The place follows from the index in the list, so a level that failed leaves its own tile
        // black and the later ones do not move up.
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Blit(tile, sheet, def.gap + col * (def.tileWidth + def.gap),
             def.gap + row * (def.tileHeight + def.gap));
    }
    if (!engine::SaveRgbaPNG(sheet, def.path)) return false;
    engine::log::Info("contact sheet: {} levels in {} ({}x{})", levels.size(), def.path.string(),
                      sheet.width, sheet.height);
    // Still false after a failed tile, even though the sheet was saved.
    return ok;
}

}  // namespace solver

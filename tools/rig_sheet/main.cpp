// rig_sheet OUT.png COLUMNS TILE_W TILE_H ENTRY...
//   ENTRY = rig:animation:seconds[:skin[:scale]]
//
// Draws each entry (a rig under assets/rigs posed `seconds` into `animation`, in `skin`) on a
// tile of TILE_W x TILE_H world units, origin at the tile's bottom centre, labelled with its
// skin and animation, COLUMNS tiles to a row, and writes the sheet as a PNG (offscreen, no
// display needed). Run from the repository root (it reads ./assets). Exits 0 when the sheet
// was written, 1 when a rig, animation or skin is missing or the file cannot be written, 2 on
// a bad command line.

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/render/render_frame.h"
#include "engine/render/renderer.h"
#include "engine/rig/rig_data.h"
#include "engine/rig/rig_library.h"
#include "engine/rig/rig_player.h"

namespace {

struct Entry {
    std::string rig, animation, skin;
    float seconds = 0, scale = 1;
};

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
    return parts;
}

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "rig_sheet: %s\nusage: rig_sheet OUT.png COLUMNS TILE_W TILE_H "
                 "rig:animation:seconds[:skin[:scale]]...\n",
                 why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return Usage("too few arguments");
    const std::filesystem::path out = argv[1];
    int columns = 0;
    float tileW = 0, tileH = 0;
    try {
        columns = std::stoi(argv[2]);
        tileW = std::stof(argv[3]);
        tileH = std::stof(argv[4]);
    } catch (const std::exception&) {
        return Usage("COLUMNS, TILE_W and TILE_H must be numbers");
    }
    if (columns < 1 || tileW <= 0 || tileH <= 0) return Usage("sizes must be positive");
    std::vector<Entry> entries;
    for (int i = 5; i < argc; ++i) {
        const auto parts = Split(argv[i], ':');
        if (parts.size() < 3)
            return Usage(fmt::format("entry \"{}\" is not rig:anim:seconds", argv[i]));
        Entry e{parts[0], parts[1], parts.size() > 3 ? parts[3] : ""};
        try {
            e.seconds = std::stof(parts[2]);
            if (parts.size() > 4) e.scale = std::stof(parts[4]);
        } catch (const std::exception&) {
            return Usage(fmt::format("entry \"{}\": seconds and scale are numbers", argv[i]));
        }
        entries.push_back(e);
    }

    engine::RigLibrary rigs{std::filesystem::current_path() / "assets"};
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    engine::RenderFrame frame;
    frame.clear = engine::ClearMode::Sky;
    frame.style.skyTop = engine::Color::FromHex(0x1E2A3C);
    frame.style.skyBottom = engine::Color::FromHex(0x31466B);
    int failures = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        auto data = rigs.Get("rigs/" + e.rig);
        if (!data || !data->FindAnimation(e.animation) ||
            (!e.skin.empty() && !data->FindSkin(e.skin))) {
            std::fprintf(stderr, "rig_sheet: %s has no animation \"%s\" or skin \"%s\"\n",
                         e.rig.c_str(), e.animation.c_str(), e.skin.c_str());
            ++failures;
            continue;
        }
        engine::RigPlayer player(data);
        player.SetDefaultOutline(engine::Color::FromHex(0x1B1F2A).WithAlpha(0.85f));
        if (!e.skin.empty()) player.SetSkin(e.skin);
        player.SetAnimation(0, e.animation, true);
        // Small steps, so events and stepped keys pass as they do in the game.
        for (float t = 0; t < e.seconds; t += 1.f / 60)
            player.Update(std::min(1.f / 60, e.seconds - t));
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const engine::Vec2 origin{(col + 0.5f) * tileW, (rows - row - 1) * tileH + 0.35f};
        frame.world.Add(engine::DrawShape{.kind = engine::ShapeKind::RoundedRect,
                                          .center = {origin.x, origin.y - 0.35f + tileH / 2},
                                          .size = {tileW - 0.1f, tileH - 0.1f},
                                          .radius = 0.1f,
                                          .fill = engine::Color{1, 1, 1, 0.06f}});
        player.Draw(frame.world,
                    engine::RigRootTransform{.position = origin, .scale = {e.scale, e.scale}}, 0,
                    1);
        frame.world.Add(
            engine::DrawText{.text = fmt::format("{} {} {:.2f}s", e.skin.empty() ? e.rig : e.skin,
                                                 e.animation, e.seconds),
                             .position = {origin.x, origin.y - 0.2f},
                             .size = std::min(0.22f, tileW / 14),
                             .color = {1, 1, 1, 1},
                             .order = 10});
    }
    const float worldW = columns * tileW, worldH = rows * tileH;
    const int width = 1080, height = 1920;
    // Fit the sheet into the portrait canvas.
    const float ortho = std::max(worldH / 2, worldW / 2 * height / width);
    engine::WorldView view;
    view.camera = engine::Camera2D(engine::Camera2DDef{
        .position = {worldW / 2, worldH / 2},
        .orthographicSize = ortho,
        .viewport = {0, 0, static_cast<float>(width), static_cast<float>(height)}});
    frame.views.push_back(view);
    auto renderer =
        engine::Renderer::CreateOffscreen(engine::RendererDef{.width = width, .height = height});
    if (!renderer) return 1;
    renderer->Render(frame);
    if (!renderer->SavePNG(out)) {
        std::fprintf(stderr, "rig_sheet: could not write %s\n", out.string().c_str());
        return 1;
    }
    std::printf("rig_sheet: %zu pose(s) to %s\n", entries.size(), out.string().c_str());
    return failures ? 1 : 0;
}

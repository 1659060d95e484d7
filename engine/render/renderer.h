#pragma once
// Rasterises a RenderFrame (see render_frame.h) onto an SDL_Renderer.
//
// Two ways to make one:
//   - CreateOffscreen: a software surface in memory. Needs no window, no display and no
//     SDL_Init; this is what tests, tools and screenshots use.
//   - CreateForWindow: draws into an SDL window, on the GPU when SDL has an accelerated driver
//     and with SDL's software renderer otherwise.
//
// Every filled thing (polygons, circles, rounded rectangles, strokes, triangle lists, the sky)
// is tessellated in output pixels and sent through SDL_RenderGeometry with alpha blending, in
// as few calls as the sort order allows. Outlines are strokes centred on the shape's edge,
// drawn right after its fill; a Line's outline is a wider stroke under it. Triangle lists
// draw no outline (a liquid mesh brings its own edges).
//
// A frame: Render(frame) draws it, Present() shows it (a no-op offscreen). CaptureRGBA() and
// SavePNG() read what Render drew; on a window call them before Present(), which leaves the
// back buffer undefined.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/canvas_geometry/canvas_layout.h"
#include "engine/render/font_locator.h"
#include "engine/render/pixel_map.h"
#include "engine/render/render_frame.h"
#include "engine/render/rgba_image.h"
#include "engine/render/text_renderer.h"

namespace engine {

struct RendererDef {
    // Offscreen surface size in pixels (ignored for a window, which reports its own).
    int width = 540;
    int height = 960;
    FontSearch fonts;
    TextCacheLimits textCache;
};

// What the last Render drew (for benchmarks and tests).
struct RenderStats {
    int shapes = 0;
    int texts = 0;
    int triangles = 0;
    int geometryCalls = 0;
};

class Renderer {
  public:
    // Null (after logging why) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<Renderer> CreateOffscreen(const RendererDef& def);
    // `window` is not owned and must outlive the renderer. With `vsync`, presenting waits
    // for the display (when the driver can). `forceSoftware` skips the accelerated driver.
    // Null (after logging why) on failure.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, const RendererDef& def,
                                                     bool vsync, bool forceSoftware = false);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(const RenderFrame& frame);
    void Present();

    // Offscreen only: a new surface of this size (the old frame is lost). False (logged) for
    // a window renderer or a size SDL rejects.
    bool Resize(int width, int height);

    // Output size in pixels (a window's drawable size, which is larger than its size in
    // points on HiDPI displays) and where the canvas sits on it.
    int OutputWidth() const;
    int OutputHeight() const;
    CanvasLayout Layout() const { return CanvasLayout(OutputWidth(), OutputHeight()); }

    // The size a text takes, in the unit of `size` (canvas units for the UI). See
    // TextRenderer::Measure.
    Vec2 MeasureText(std::string_view text, float size) { return text_->Measure(text, size); }
    bool HasFont() const { return text_->HasFont(); }
    const std::filesystem::path& FontPath() const { return text_->FontPath(); }

    // The pixels of the current target (the last rendered frame). Empty (logged) on failure.
    RgbaImage CaptureRGBA() const;
    bool SavePNG(const std::filesystem::path& path) const {
        return SaveRgbaPNG(CaptureRGBA(), path);
    }

    bool IsSoftware() const { return software_; }
    bool VsyncEnabled() const { return vsync_; }
    const char* DriverName() const;
    const RenderStats& Stats() const { return stats_; }
    SDL_Renderer* Native() const { return renderer_; }
    const TextRenderer& Text() const { return *text_; }

  private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, const RendererDef& def);
    // `shadow`: the style whose text shadows to draw, or null for none.
    void DrawPass(const DrawList& list, const PixelMap& map, int minLayer, int maxLayer,
                  const RenderStyle* shadow, float shadowScale);
    void AppendShape(const DrawShape& shape, const PixelMap& map);
    void AppendTriangles(const std::vector<Vec2>& pixelTriangles, Color color);
    void FillCanvas(const RenderFrame& frame, const Viewport& canvas);
    void Flush();
    void ReportBadShape(const char* what, const DrawShape& shape);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    RendererDef def_;
    std::unique_ptr<TextRenderer> text_;
    bool software_ = false;
    bool vsync_ = false;
    RenderStats stats_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Vec2> scratch_;
    uint64_t badShapes_ = 0;
};

}  // namespace engine

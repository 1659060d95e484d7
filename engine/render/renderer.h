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
// Still runs are drawn once and kept (the layer cache): within a pass, a stretch of shapes in
// draw order that is the same as in the frame before (same shapes, same pixel map, same clip,
// same output size) is rasterised into a texture the second frame it is seen, and copied from
// there while it stays the same; the leading stretch of the first view carries the canvas
// background with it. Anything that changes (a light's flicker, a pin sliding, a
// camera moving, a window resized) only ends or splits a stretch, so the picture is the one drawn
// without the cache. A stretch whose texture would hold translucent pixels over nothing (which
// blending onto the frame again would darken) is drawn directly every frame instead.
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
    int cachedRuns = 0;    // still runs copied from the layer cache
    int cacheRedraws = 0;  // still runs rasterised into the layer cache this frame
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

    // The layer cache (on by default); off, every shape is rasterised every frame. Turning it
    // off drops what it holds.
    void SetLayerCache(bool enabled);
    bool LayerCacheEnabled() const { return cacheEnabled_; }

    bool IsSoftware() const { return software_; }
    bool VsyncEnabled() const { return vsync_; }
    const char* DriverName() const;
    const RenderStats& Stats() const { return stats_; }
    SDL_Renderer* Native() const { return renderer_; }
    const TextRenderer& Text() const { return *text_; }

  private:
    struct SortItem {
        int layer;
        int order;
        bool text;
        uint32_t index;
    };
    // A still run rasterised once: the texture is the output's size, `area` the part of it
    // that holds pixels (copied 1:1 onto the frame).
    struct CachedRun {
        uint64_t key = 0;
        SDL_Texture* texture = nullptr;
        SDL_Rect area{};
        bool background = false;  // carries the canvas background: copied without blending
        bool usable = true;       // false: translucent pixels over nothing, drawn directly
        uint64_t lastUsed = 0;
    };
    // What a pass is drawn with; `background` is the key of the canvas background when the
    // pass draws it first (the first view), else null.
    struct PassDef {
        const DrawList* list;
        PixelMap map;
        SDL_Rect clip;
        int minLayer, maxLayer;
        const RenderStyle* shadow;  // the style whose text shadows to draw, or null for none
        float shadowScale;
        const uint64_t* background;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, const RendererDef& def);
    void DrawPass(const PassDef& pass, const RenderFrame& frame, const Viewport& canvas);
    void DrawItem(const PassDef& pass, const SortItem& item);
    void DrawBackground(const RenderFrame& frame, const Viewport& canvas);
    // The pass's still shapes [begin, end) of items_ from the layer cache (made now when they
    // were the same last frame), over the canvas background when `background`. False when
    // they are to be drawn directly.
    bool DrawCachedRun(const PassDef& pass, size_t begin, size_t end, uint64_t key, bool background,
                       const RenderFrame& frame, const Viewport& canvas);
    CachedRun* MakeCachedRun(const PassDef& pass, size_t begin, size_t end, uint64_t key,
                             bool background, const RenderFrame& frame, const Viewport& canvas);
    void DropCachedRuns();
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
    // The layer cache: this pass's sorted items and their keys (0: never cached), the item
    // keys and run keys seen this frame and the frame before (sorted for lookups).
    bool cacheEnabled_ = true;
    uint64_t frameNumber_ = 0;
    std::vector<SortItem> items_;
    std::vector<uint64_t> itemKeys_;
    std::vector<uint64_t> seenItems_, lastItems_, seenRuns_, lastRuns_;
    std::vector<CachedRun> cachedRuns_;
};

}  // namespace engine

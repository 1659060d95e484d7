/*
 * Draws a frame as a sequence of passes, one for each view with an area and then one for the UI,
 * over a background that is painted once. A pass sorts its shapes and texts into `items_`, copies
 * long unchanged stretches from cached textures and draws the rest directly. Directly drawn shapes
 * gather as triangles in `vertices_`, which are flushed before each text and at the end of the
 * pass, so the sort order holds on screen. The item and run keys collected in one frame tell the
 * next frame what has stayed the same. `items_` and `itemKeys_` are scratch space that each pass
 * overwrites.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/render_cache_keys.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Rounds outwards, so pixels the viewport only partly covers are included. With x = 10.4 and width
// = 20.2 the right edge is 30.6, which gives x = 10 and w = 21, up to pixel edge 31.
SDL_Rect ToRect(const Viewport& v) {
    const int x = static_cast<int>(std::floor(v.x)), y = static_cast<int>(std::floor(v.y));
    return {x, y, static_cast<int>(std::ceil(v.x + v.width)) - x,
            static_cast<int>(std::ceil(v.y + v.height)) - y};
}

}  // namespace

// Takes ownership of `renderer`, and of `surface`, which is null for a window. A non-null surface
// is what marks the renderer as offscreen in Resize and Present.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, const RendererDef& def)
    : renderer_(renderer), surface_(surface), def_(def) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || surface_ != nullptr;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<TextRenderer>(renderer_, def_.fonts, def_.textCache);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(const RendererDef& def) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::Error("Renderer: cannot make a {}x{} offscreen surface: {}", def.width, def.height,
                   SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log::Error("Renderer: cannot make a software renderer: {}", SDL_GetError());
        // No Renderer owns the surface yet, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, def));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, const RendererDef& def,
                                                    bool vsync, bool forceSoftware) {
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (!forceSoftware) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
        if (!renderer)
            log::Warning("Renderer: no accelerated renderer ({}); using the software renderer",
                         SDL_GetError());
    }
    // Reached when software is forced and also when the accelerated attempt failed; only the
    // forced case changes the hint, and it does so before the renderer is created.
    if (!renderer) {
        // Forced software means no GPU at all: SDL would otherwise present the software
        // renderer's pixels through an accelerated texture.
        if (forceSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    }
    if (!renderer) {
        log::Error("Renderer: cannot make a renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, def));
}

// The order matters: textures go before the renderer that made them, and the surface goes last
// because the software renderer draws into it.
Renderer::~Renderer() {
    text_.reset();  // its textures belong to renderer_
    DropCachedRuns();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Renderer::Resize(int width, int height) {
    if (!surface_) {
        log::Error("Renderer: Resize({}x{}) is for offscreen renderers; a window sets its own size",
                   width, height);
        return false;
    }
    // The replacement is built completely before anything is swapped, so on failure this renderer
    // keeps its old surface and size. After the swaps `replacement` holds the old objects and
    // frees them when it leaves scope.
    auto replacement = CreateOffscreen(RendererDef{width, height, def_.fonts, def_.textCache});
    if (!replacement) return false;
    std::swap(renderer_, replacement->renderer_);
    std::swap(surface_, replacement->surface_);
    std::swap(text_, replacement->text_);
    // The textures belong to the old renderer, which `replacement` now destroys.
    std::swap(cachedRuns_, replacement->cachedRuns_);
    def_.width = width;
    def_.height = height;
    return true;
}

int Renderer::OutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

const char* Renderer::DriverName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

void Renderer::Render(const RenderFrame& frame) {
    stats_ = {};
    ++frameNumber_;
    // The keys collected in the last frame become the ones to compare with, and the older buffers
    // are emptied for reuse. They were collected in drawing order, so they are sorted below for
    // the binary search in DrawPass.
    std::swap(seenItems_, lastItems_);
    std::swap(seenRuns_, lastRuns_);
    seenItems_.clear();
    seenRuns_.clear();
    std::sort(lastItems_.begin(), lastItems_.end());
    std::sort(lastRuns_.begin(), lastRuns_.end());
    text_->BeginFrame();
    const CanvasLayout layout = Layout();
    const Viewport& canvas = layout.CanvasViewport();
    const uint64_t background =
        render_cache::BackgroundKey(frame, canvas, OutputWidth(), OutputHeight());
    // Set by the first view that is really drawn. Skipped views leave it false, so the background
    // passes on to the next view, or is drawn on its own before the UI when no view is drawn.
    bool backgroundDrawn = false;

    const float shadowScale = layout.Scale();

    for (const WorldView& view : frame.views) {
        // Written as a negated comparison so that NaN sizes are skipped along with zero and
        // negative ones.
        if (!(view.canvasRect.w > 0) || !(view.canvasRect.h > 0)) continue;
        const Camera2D camera = OutputCamera(view, layout);
        const SDL_Rect clip = view.fillOutput ? SDL_Rect{0, 0, OutputWidth(), OutputHeight()}
                                              : ToRect(camera.GetViewport());
        DrawPass({view.list ? view.list : &frame.world, PixelMap::ForCamera(camera), clip,
                  view.minLayer, view.maxLayer, frame.worldTextShadow ? &frame.style : nullptr,
                  shadowScale, backgroundDrawn ? nullptr : &background},
                 frame, canvas);
        backgroundDrawn = true;
    }
    if (!backgroundDrawn) DrawBackground(frame, canvas);
    DrawPass({&frame.ui, PixelMap::ForCanvas(layout), ToRect(canvas), INT_MIN, INT_MAX,
              frame.uiTextShadow ? &frame.style : nullptr, shadowScale, nullptr},
             frame, canvas);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Runs not drawn for a while (another scene, an old window size) give their memory back.
    std::erase_if(cachedRuns_, [this](const CachedRun& run) {
        // With a limit of 120, a run last used in frame 100 is kept through frame 220 and freed in
        // frame 221. The predicate runs once per element, so each texture is destroyed once.
        if (frameNumber_ - run.lastUsed <= render_cache::kIdleFrames) return false;
        if (run.texture) SDL_DestroyTexture(run.texture);
        return true;
    });
}

void Renderer::DrawBackground(const RenderFrame& frame, const Viewport& canvas) {
    // The clip of an earlier pass would cut off the canvas fill. It stays off afterwards, so
    // DrawPass sets its own clip after calling this.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color bar = ToSdl(frame.barColor);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(renderer_);
    FillCanvas(frame, canvas);
}

void Renderer::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

// Paints the canvas rectangle from top colour to bottom colour, both made opaque. In Color mode
// the two are equal, so the same code gives a flat fill.
void Renderer::FillCanvas(const RenderFrame& frame, const Viewport& canvas) {
    const Color top = frame.clear == ClearMode::Sky ? frame.style.skyTop : frame.clearColor;
    const Color bottom = frame.clear == ClearMode::Sky ? frame.style.skyBottom : frame.clearColor;
    const float x0 = canvas.x, y0 = canvas.y, x1 = canvas.x + canvas.width,
                y1 = canvas.y + canvas.height;
    const SDL_Color t = ToSdl(top.WithAlpha(1)), b = ToSdl(bottom.WithAlpha(1));
    const SDL_Vertex quad[6] = {{{x0, y0}, t, {}}, {{x1, y0}, t, {}}, {{x1, y1}, b, {}},
                                {{x0, y0}, t, {}}, {{x1, y1}, b, {}}, {{x0, y1}, b, {}}};
    // The canvas background replaces what is there (the bars' clear), it does not blend.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (software_) {
        // Rasterising a shaded quad pixel by pixel costs the software renderer several ms a
        // frame; rows of one 8-bit colour filled as rectangles give the same picture at a
        // fraction of that.
        const SDL_Rect area = ToRect(canvas);
        int bandStart = area.y;
        SDL_Color bandColor = t;
        // Fills the rows from `bandStart` up to, but not including, `end` with the current band's
        // colour.
        auto fill = [&](int end) {
            const SDL_Rect band{area.x, bandStart, area.w, end - bandStart};
            SDL_SetRenderDrawColor(renderer_, bandColor.r, bandColor.g, bandColor.b, 255);
            SDL_RenderFillRect(renderer_, &band);
        };
        for (int y = area.y; y < area.y + area.h; ++y) {
            // Runs from 0 on the first row to 1 on the last: with 101 rows, row 50 gives 0.5. A
            // single row takes the top colour, which avoids dividing by zero.
            const float k = area.h > 1 ? static_cast<float>(y - area.y) / (area.h - 1) : 0;
            const SDL_Color c = ToSdl(Color::Lerp(top, bottom, k).WithAlpha(1));
            if (c.r != bandColor.r || c.g != bandColor.g || c.b != bandColor.b) {
                fill(y);
                bandStart = y;
                bandColor = c;
            }
        }
        // The last band has no colour change after it to trigger its fill.
        fill(area.y + area.h);
    } else if (SDL_RenderGeometry(renderer_, nullptr, quad, 6, nullptr, 0) != 0) {
        log::Error("Renderer: cannot fill the background: {}", SDL_GetError());
    }
    // Shapes rely on blending, so the mode set in the constructor is restored.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Draws one list through one map and clip. Items outside the pass's layer range are dropped before
// sorting, and `index` points into the shapes or the texts depending on `text`.
void Renderer::DrawPass(const PassDef& pass, const RenderFrame& frame, const Viewport& canvas) {
    const auto& shapes = pass.list->Shapes();
    const auto& texts = pass.list->Texts();
    items_.clear();
    items_.reserve(shapes.size() + texts.size());
    for (uint32_t i = 0; i < shapes.size(); ++i)
        if (shapes[i].sortingLayer >= pass.minLayer && shapes[i].sortingLayer <= pass.maxLayer)
            items_.push_back({shapes[i].sortingLayer, shapes[i].order, false, i});
    for (uint32_t i = 0; i < texts.size(); ++i)
        if (texts[i].sortingLayer >= pass.minLayer && texts[i].sortingLayer <= pass.maxLayer)
            items_.push_back({texts[i].sortingLayer, texts[i].order, true, i});
    std::sort(items_.begin(), items_.end(), [](const SortItem& a, const SortItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.text != b.text) return !a.text;
        // std::sort is not stable; comparing the index last keeps submission order among otherwise
        // equal items.
        return a.index < b.index;
    });

    // An item is still when the same shape was drawn the frame before through the same map.
    itemKeys_.assign(items_.size(), 0);
    if (cacheEnabled_) {
        const uint64_t passKey =
            render_cache::PassKey(pass.map, pass.clip, OutputWidth(), OutputHeight());
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].text) continue;
            itemKeys_[i] = render_cache::ShapeKey(shapes[items_[i].index], passKey);
            seenItems_.push_back(itemKeys_[i]);
        }
    }
    auto still = [this](size_t i) {
        return itemKeys_[i] != 0 &&
               std::binary_search(lastItems_.begin(), lastItems_.end(), itemKeys_[i]);
    };
    // Returns the index after the last still item from `begin` on, or `begin` itself when that
    // item is not still.
    auto runEnd = [&](size_t begin) {
        size_t end = begin;
        while (end < items_.size() && still(end)) ++end;
        return end;
    };
    // Folds the item keys in drawing order, so the same shapes in another order make another key.
    auto runKey = [this](uint64_t seed, size_t begin, size_t end) {
        uint64_t key = seed;
        for (size_t i = begin; i < end; ++i) key = render_cache::Mix(key, itemKeys_[i]);
        return key;
    };

    size_t next = 0;
    if (pass.background) {
        const size_t end = runEnd(0);
        // The leading run has no minimum length, since its texture also saves painting the
        // background. If it cannot be used, `next` stays 0 and the loop below handles the same
        // items over a freshly drawn background.
        if (end > 0 &&
            DrawCachedRun(pass, 0, end, runKey(*pass.background, 0, end), true, frame, canvas))
            next = end;
        else
            DrawBackground(frame, canvas);
    }
    SDL_RenderSetClipRect(renderer_, &pass.clip);
    while (next < items_.size()) {
        const size_t end = runEnd(next);
        if (end - next >= render_cache::kMinRunShapes &&
            DrawCachedRun(pass, next, end, runKey(render_cache::kOverlaySeed, next, end), false,
                          frame, canvas)) {
            next = end;
            continue;
        }
        // Draws a run that is too short or was refused, or else the single changed item, so the
        // loop always advances. With next = 20 and end = 25 items 20 to 24 are drawn; with end =
        // 20 just item 20 is.
        for (const size_t last = std::max(end, next + 1); next < last; ++next)
            DrawItem(pass, items_[next]);
    }
    // Waiting triangles must be drawn while this pass's clip is still set.
    Flush();
}

void Renderer::DrawItem(const PassDef& pass, const SortItem& item) {
    if (!item.text) {
        AppendShape(pass.list->Shapes()[item.index], pass.map);
        ++stats_.shapes;
        return;
    }
    // The shapes gathered so far sort below this text, so they have to reach the target first.
    Flush();
    const DrawText& t = pass.list->Texts()[item.index];
    TextDrawParams params;
    params.anchor = pass.map.Apply(t.position);
    params.pixelSize = pass.map.Length(t.size);
    params.color = t.color;
    params.align = t.align;
    params.shadow = pass.shadow != nullptr;
    if (pass.shadow) {
        // The offset is in canvas units even in a world pass, so it is scaled by the canvas scale
        // and not by the pass's map: (0, 4) at scale 0.5 becomes (0, 2) pixels.
        params.shadowOffset = pass.shadow->textShadowOffset * pass.shadowScale;
        params.shadowColor = pass.shadow->textShadow;
    }
    text_->Draw(t.text, params);
    ++stats_.texts;
}

// Queues triangles for the next Flush, three consecutive points each. Fully transparent colours
// add nothing, neither vertices nor counts.
void Renderer::AppendTriangles(const std::vector<Vec2>& pixelTriangles, Color color) {
    if (color.a <= 0 || pixelTriangles.empty()) return;
    const SDL_Color c = ToSdl(color);
    for (Vec2 p : pixelTriangles) vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    stats_.triangles += static_cast<int>(pixelTriangles.size() / 3);
}

// Sends the queued triangles in one call. The queue is emptied even when SDL fails, so a failed
// batch is logged once and not sent again with later shapes.
void Renderer::Flush() {
    if (vertices_.empty()) return;
    if (SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           nullptr, 0) != 0)
        log::Error("Renderer: SDL_RenderGeometry failed for {} vertices: {}", vertices_.size(),
                   SDL_GetError());
    ++stats_.geometryCalls;
    vertices_.clear();
}

RgbaImage Renderer::CaptureRGBA() const {
    RgbaImage image;
    image.width = OutputWidth();
    image.height = OutputHeight();
    // Four bytes per pixel in rows without padding, which matches the pitch passed below: 540 x
    // 960 takes 2,073,600 bytes at 2,160 per row. The casts come first so the product is not
    // computed in int.
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    if (image.pixels.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                     image.pixels.data(), image.width * 4) != 0) {
        log::Error("Renderer: cannot read back the {}x{} frame: {}", image.width, image.height,
                   SDL_GetError());
        return {};
    }
    return image;
}

}  // namespace engine

// The Renderer's layer cache (see renderer.h): still runs rasterised into textures of the
// output's size, copied onto the frame while they stay the same.

#include <algorithm>

#include "engine/log/log.h"
#include "engine/render/render_cache_keys.h"
#include "engine/render/renderer.h"

namespace engine {

void Renderer::SetLayerCache(bool enabled) {
    cacheEnabled_ = enabled;
    if (!enabled) DropCachedRuns();
}

// Entries that could not be cached keep a null texture, so only real textures are destroyed here.
void Renderer::DropCachedRuns() {
    for (CachedRun& run : cachedRuns_)
        if (run.texture) SDL_DestroyTexture(run.texture);
    cachedRuns_.clear();
}

// True means the caller has nothing left to draw for items [begin, end). False means none of them
// reached the frame and they still have to be drawn directly.
bool Renderer::DrawCachedRun(const PassDef& pass, size_t begin, size_t end, uint64_t key,
                             bool background, const RenderFrame& frame, const Viewport& canvas) {
    if (!cacheEnabled_) return false;
    // Noted before the early returns below, so a run is recorded as seen even while it has no
    // texture yet.
    seenRuns_.push_back(key);
    auto found = std::find_if(cachedRuns_.begin(), cachedRuns_.end(),
                              [key](const CachedRun& run) { return run.key == key; });
    CachedRun* run = found != cachedRuns_.end() ? &*found : nullptr;
    if (!run) {
        // Only a run seen the frame before too: one that changes every frame (a camera
        // moving) would cost a texture each frame and be used once.
        if (!std::binary_search(lastRuns_.begin(), lastRuns_.end(), key)) return false;
        run = MakeCachedRun(pass, begin, end, key, background, frame, canvas);
        if (!run) return false;
    }
    // Unusable entries are stamped as well. That keeps them from becoming the oldest entry, which
    // would be evicted and then rasterised again only to fail again.
    run->lastUsed = frameNumber_;
    if (!run->usable) return false;
    // Shapes batched earlier must reach the frame before the copy, or they would end up on top of
    // this run.
    Flush();
    // A run that left no pixels has an empty area: there is nothing to copy, but it still counts
    // as drawn.
    if (run->area.w > 0 && run->area.h > 0) {
        // A background run's texture covers the whole output, beyond the pass's clip, so it is
        // copied unclipped and the clip is put back afterwards.
        if (run->background) SDL_RenderSetClipRect(renderer_, nullptr);
        if (SDL_RenderCopy(renderer_, run->texture, &run->area, &run->area) != 0)
            log::Error("Renderer: cannot copy a cached run of {} shapes: {}", end - begin,
                       SDL_GetError());
        if (run->background) SDL_RenderSetClipRect(renderer_, &pass.clip);
    }
    ++stats_.cachedRuns;
    return true;
}

// Appends an entry on success and on failure alike; a failed one has usable set to false, so the
// attempt is not repeated while the entry lives. The returned pointer goes into cachedRuns_ and
// holds only until that vector next changes.
Renderer::CachedRun* Renderer::MakeCachedRun(const PassDef& pass, size_t begin, size_t end,
                                             uint64_t key, bool background,
                                             const RenderFrame& frame, const Viewport& canvas) {
    const int w = OutputWidth(), h = OutputHeight();
    // Makes room for one entry by dropping the one that has gone unused the longest.
    if (cachedRuns_.size() >= render_cache::kMaxRuns) {
        auto oldest = std::min_element(
            cachedRuns_.begin(), cachedRuns_.end(),
            [](const CachedRun& a, const CachedRun& b) { return a.lastUsed < b.lastUsed; });
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        cachedRuns_.erase(oldest);
    }
    CachedRun run;
    run.key = key;
    run.background = background;
    run.lastUsed = frameNumber_;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) {
        // Drawn directly from now on; the frame is the same, only slower.
        log::Error("Renderer: cannot make a {}x{} texture for a still run: {}", w, h,
                   SDL_GetError());
        run.usable = false;
        cachedRuns_.push_back(run);
        return &cachedRuns_.back();
    }
    // A background run replaces what is on the frame, while any other run must let the frame show
    // through its empty pixels.
    SDL_SetTextureBlendMode(texture, run.background ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The pending batch belongs to the frame, so it has to be drawn before the target changes.
    Flush();
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        log::Error("Renderer: cannot draw into a still run's texture: {}", SDL_GetError());
        SDL_DestroyTexture(texture);
        run.usable = false;
        cachedRuns_.push_back(run);
        return &cachedRuns_.back();
    }
    if (run.background) {
        DrawBackground(frame, canvas);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // Starting from fully transparent pixels lets the scan below tell untouched pixels (alpha
        // 0) from drawn ones.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderSetClipRect(renderer_, &pass.clip);
    for (size_t i = begin; i < end; ++i) DrawItem(pass, items_[i]);
    // The last batched triangles must be drawn while the texture is still the target.
    Flush();

    run.area = {0, 0, w, h};
    if (!run.background) {
        // Blending the texture onto the frame is exact only where its pixels are opaque or
        // empty; and only the part that holds pixels is copied.
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Reads from the current target, so this has to happen before the switch back to the
        // frame.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 w * 4) != 0) {
            log::Error("Renderer: cannot read back a still run's texture: {}", SDL_GetError());
            run.usable = false;
        } else {
            // The box starts inside out so that the first drawn pixel sets all four sides. Pixels
            // spanning x 10 to 19 on row 5 give {10, 5, 10, 1}; with none, x1 stays below x0 and
            // the area is empty.
            int x0 = w, y0 = h, x1 = -1, y1 = -1;
            for (int y = 0; y < h && run.usable; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t alpha = pixels[static_cast<size_t>(y) * w + x] >> 24;
                    if (alpha == 0) continue;
                    if (alpha != 255) {
                        // One half-transparent pixel rules out the whole run. The break leaves
                        // only the inner loop; the outer loop stops on its own test of usable.
                        run.usable = false;
                        break;
                    }
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            run.area = x1 >= x0 ? SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1} : SDL_Rect{};
        }
    }
    if (SDL_SetRenderTarget(renderer_, nullptr) != 0)
        log::Error("Renderer: cannot draw onto the frame again after a still run: {}",
                   SDL_GetError());
    SDL_RenderSetClipRect(renderer_, &pass.clip);
    ++stats_.cacheRedraws;
    if (!run.usable) {
        SDL_DestroyTexture(texture);
    } else {
        run.texture = texture;
    }
    cachedRuns_.push_back(run);
    return &cachedRuns_.back();
}

}  // namespace engine

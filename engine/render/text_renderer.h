#pragma once
// Texts through SDL_ttf onto an SDL_Renderer.
//
// Each run of one colour ("<#RRGGBB>" tags, see color_tags.h) is rasterised once per
// (text, pixel size) in white and kept as a texture; colours, alpha and the drop shadow are
// applied by texture colour modulation, so a text that changes colour or fades costs nothing
// new. Textures not used in the current frame are evicted, least recently used first, once the
// cache holds more than its entry or pixel budget.
//
// Measurements are kept too, per text (they are taken at one size and scaled), as the UI
// measures every aligned text every frame: the texts of the last `maxMeasures` or more
// distinct measurements answer without asking the font again.
//
// Layout: lines split at '\n'; each line is aligned on the anchor's x (align -1 left edge,
// 0 centre, 1 right edge); the block of lines is centred vertically on the anchor's y.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/vec.h"
#include "engine/render/font_locator.h"

namespace engine {

struct TextCacheLimits {
    size_t maxEntries = 512;
    size_t maxPixels = 8u << 20;  // 8 Mpx = 32 MB of RGBA textures
    size_t maxMeasures = 1024;
};

struct TextDrawParams {
    Vec2 anchor;           // output pixels
    float pixelSize = 16;  // em height in output pixels
    Color color{1, 1, 1, 1};
    int align = 0;
    bool shadow = false;
    Vec2 shadowOffset;  // output pixels
    Color shadowColor;
};

class TextRenderer {
  public:
    // Locates the font (see font_locator.h). Without one, every call is a no-op and
    // HasFont() is false; the error was logged once here.
    TextRenderer(SDL_Renderer* renderer, const FontSearch& search, TextCacheLimits limits = {});
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool HasFont() const { return !fontPath_.empty(); }
    const std::filesystem::path& FontPath() const { return fontPath_; }

    // Width and height the text takes at `size` (any unit: the result is in the same unit),
    // tags removed. {0, 0} for an empty text, a size <= 0 or without a font.
    Vec2 Measure(std::string_view text, float size);

    // Draws now, on the renderer's current target.
    void Draw(std::string_view text, const TextDrawParams& params);

    // Marks the start of a frame (for the cache's least-recently-used order).
    void BeginFrame() { ++frame_; }
    size_t CachedEntries() const { return entries_.size(); }
    size_t CachedPixels() const { return cachedPixels_; }
    size_t CachedMeasures() const { return measured_.size() + measuredBefore_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: rasterising failed (logged once)
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    // A text's extent at the measuring size, in pixels.
    struct Extent {
        int width = 0, height = 0;
        bool empty = true;  // no glyph run at all
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ExtentMap = std::unordered_map<std::string, Extent, TextHash, std::equal_to<>>;

    TTF_Font* Font(int pointSize);
    Extent MeasureAtMeasuringSize(std::string_view text, TTF_Font* font);
    const Entry& Run(const std::string& text, int pointSize);
    void Evict();

    SDL_Renderer* renderer_;
    TextCacheLimits limits_;
    std::filesystem::path fontPath_;
    bool ttfReady_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    // Two generations: a full current one becomes the previous one, whose texts move back
    // into the current one when asked again, so the texts in use stay.
    ExtentMap measured_, measuredBefore_;
    size_t cachedPixels_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace engine

/*
 * Measures and draws multi-line text with colour tags through SDL_ttf, keeping rasterised pieces
 * as textures between frames. Measure and Draw both split the text with SplitLines; Measure then
 * works at one fixed size and scales the result, while Draw picks a whole point size and gets each
 * piece from Run. Run stamps entries with the current frame and calls Evict before adding one, and
 * that stamp keeps Evict away from textures Draw is still holding. Fonts are opened on demand by
 * Font and stay owned by fonts_.
 */
#include "engine/render/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/color_tags.h"

namespace engine {
namespace {

// Larger text is rasterised at this size and stretched: 1024 pixels are drawn from size 512 with a
// scale of 2.
constexpr int kMaxPointSize = 512;
constexpr int kMeasurePointSize = 64;  // layout is measured here and scaled
constexpr size_t kMaxOpenFonts = 24;

struct LinePiece {
    std::string text;
    Color color;
};
using Line = std::vector<LinePiece>;

// Returns at least one line, even for an empty text. A blank line stays in the list without
// pieces, so "a\n\nb" gives three lines and keeps its gap.
std::vector<Line> SplitLines(std::string_view text, Color base) {
    std::vector<Line> lines(1);
    for (ColoredRun& run : SplitColorTags(text, base)) {
        size_t start = 0;
        for (;;) {
            const size_t nl = run.text.find('\n', start);
            std::string piece = run.text.substr(start, nl == std::string::npos ? nl : nl - start);
            if (!piece.empty()) lines.back().push_back({std::move(piece), run.color});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

// The separator cannot be part of the number, so size 1 with "23" and size 12 with "3" get
// different keys. Colour is left out because it is applied when drawing.
std::string Key(const std::string& text, int pointSize) {
    return std::to_string(pointSize) + '\x1f' + text;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const FontSearch& search, TextCacheLimits limits)
    : renderer_(renderer), limits_(limits) {
    if (TTF_Init() != 0) {
        log::Error("Font: SDL_ttf failed to start: {}", TTF_GetError());
        // fontPath_ stays empty here, so Font() returns null from now on.
        return;
    }
    ttfReady_ = true;
    if (std::optional<std::filesystem::path> path = LocateFont(search)) {
        fontPath_ = *path;
        if (!Font(kMeasurePointSize)) fontPath_.clear();  // unreadable file, logged by Font()
    }
}

// Fonts must be closed before TTF_Quit. The textures belong to the SDL renderer, which therefore
// has to outlive this object.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

// The font stays owned by fonts_, and a later call for another size may close it. Draw can hold
// its font across calls to Run only because Run asks for the same size.
TTF_Font* TextRenderer::Font(int pointSize) {
    if (auto it = fonts_.find(pointSize); it != fonts_.end()) return it->second;
    if (fontPath_.empty()) return nullptr;
    if (fonts_.size() >= kMaxOpenFonts) {
        // Rasterised runs outlive their font, so dropping the open sizes costs only reopening.
        for (auto it = fonts_.begin(); it != fonts_.end();) {
            // The measuring size stays open, since Measure needs it for each new text whatever
            // sizes are being drawn.
            if (it->first == kMeasurePointSize) {
                ++it;
            } else {
                TTF_CloseFont(it->second);
                it = fonts_.erase(it);
            }
        }
    }
    TTF_Font* font = TTF_OpenFont(fontPath_.string().c_str(), pointSize);
    if (!font) {
        log::Error("Font {}: cannot open at size {}: {}", fontPath_.string(), pointSize,
                   TTF_GetError());
        return nullptr;
    }
    fonts_[pointSize] = font;
    return font;
}

Vec2 TextRenderer::Measure(std::string_view text, float size) {
    if (!(size > 0) || !HasFont()) return {};
    Extent extent;
    if (auto it = measured_.find(text); it != measured_.end()) {
        extent = it->second;
    } else {
        // A text last measured in the older generation is moved to the current one, which saves
        // measuring it again and keeps it through the next swap.
        if (auto old = measuredBefore_.find(text); old != measuredBefore_.end()) {
            extent = old->second;
            measuredBefore_.erase(old);
        } else {
            TTF_Font* font = Font(kMeasurePointSize);
            if (!font) return {};
            extent = MeasureAtMeasuringSize(text, font);
        }
        // A full map becomes the older generation, and whatever was still in the previous one is
        // dropped. Texts in use survive without a time stamp on each, and the two maps together
        // hold up to about twice the limit.
        if (measured_.size() >= limits_.maxMeasures) {
            measuredBefore_ = std::move(measured_);
            measured_.clear();
        }
        measured_.emplace(std::string(text), extent);
    }
    if (extent.empty) return {};
    // A size of 32 gives k = 0.5, so an extent of 200 by 70 is returned as 100 by 35.
    const float k = size / static_cast<float>(kMeasurePointSize);
    return {static_cast<float>(extent.width) * k, static_cast<float>(extent.height) * k};
}

TextRenderer::Extent TextRenderer::MeasureAtMeasuringSize(std::string_view text, TTF_Font* font) {
    const std::vector<Line> lines = SplitLines(text, Color{});
    Extent extent;
    for (const Line& line : lines) {
        int width = 0;
        for (const LinePiece& piece : line) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) == 0)
                width += w;
            else
                log::Error("text '{}' could not be measured ({}); laid out as if empty", piece.text,
                           TTF_GetError());
            // Set even when measuring failed, so the line keeps its height. A text of nothing but
            // newlines and tags has no pieces and never gets here.
            extent.empty = false;
        }
        extent.width = std::max(extent.width, width);
    }
    // The last line adds its own height instead of a full skip: 3 lines with skip 30 and height 28
    // give 2 * 30 + 28 = 88.
    extent.height =
        (static_cast<int>(lines.size()) - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
    return extent;
}

const TextRenderer::Entry& TextRenderer::Run(const std::string& text, int pointSize) {
    const std::string key = Key(text, pointSize);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    // Done before the new entry exists, so the limits are checked against the entries already
    // there.
    Evict();
    Entry entry;
    entry.lastUsed = frame_;
    if (TTF_Font* font = Font(pointSize)) {
        // Rasterised in white so that the colour modulation in Draw can give it any colour; one
        // texture serves all of them.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) {
            log::Error("Font: cannot draw \"{}\" at size {}: {}", text, pointSize, TTF_GetError());
        } else {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (!entry.texture) {
                log::Error("Font: cannot upload \"{}\" at size {}: {}", text, pointSize,
                           SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                cachedPixels_ +=
                    static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
            }
        }
    }
    // A failed piece is stored too, with a null texture, so it is neither retried nor logged again
    // while it stays cached. If only the upload failed, its width is kept and the text leaves a
    // gap.
    return entries_.emplace(key, entry).first->second;
}

void TextRenderer::Evict() {
    // Reaching either limit starts an eviction. If everything cached was used this frame, nothing
    // can go and the limits are exceeded for now.
    if (entries_.size() < limits_.maxEntries && cachedPixels_ < limits_.maxPixels) return;
    // Oldest first; whatever this frame already drew stays (it may be drawn again this frame).
    std::vector<std::pair<uint64_t, std::string>> order;
    order.reserve(entries_.size());
    for (const auto& [key, entry] : entries_)
        if (entry.lastUsed < frame_) order.emplace_back(entry.lastUsed, key);
    std::sort(order.begin(), order.end());
    // Going down to three quarters leaves some room, so that not every new piece evicts again: a
    // limit of 400 entries is brought down to 300.
    const size_t entryGoal = limits_.maxEntries * 3 / 4, pixelGoal = limits_.maxPixels * 3 / 4;
    for (const auto& [used, key] : order) {
        if (entries_.size() <= entryGoal && cachedPixels_ <= pixelGoal) break;
        auto it = entries_.find(key);
        // Only entries with a texture were added to cachedPixels_, so only those are subtracted.
        if (it->second.texture) {
            cachedPixels_ -=
                static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height);
            SDL_DestroyTexture(it->second.texture);
        }
        entries_.erase(it);
    }
}

void TextRenderer::Draw(std::string_view text, const TextDrawParams& p) {
    // Written as a negated comparison so that a NaN size is turned away too.
    if (!HasFont() || !(p.pixelSize >= 1) || !std::isfinite(p.anchor.x) ||
        !std::isfinite(p.anchor.y))
        return;
    // A size of 18.4 uses point size 18 and is then scaled by 18.4 / 18, about 1.02.
    const int pointSize = std::clamp(static_cast<int>(std::lround(p.pixelSize)), 1, kMaxPointSize);
    TTF_Font* font = Font(pointSize);
    if (!font) return;
    // Fractional sizes scale the rasterised run a little instead of rasterising every size.
    const float k = p.pixelSize / static_cast<float>(pointSize);
    const std::vector<Line> lines = SplitLines(text, p.color);
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font)) * k;
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineSkip +
                              static_cast<float>(TTF_FontHeight(font)) * k;

    struct Placed {
        SDL_Texture* texture;
        SDL_FRect rect;
        Color color;
    };
    std::vector<Placed> placed;
    // The anchor is the vertical middle of the whole block: a block 42 high starts 21 above it.
    float y = p.anchor.y - blockHeight * 0.5f;
    for (const Line& line : lines) {
        float width = 0;
        // The line's full width is needed before its first piece can be placed. Run caches and
        // stamps the pieces here, so the second loop finds them again.
        for (const LinePiece& piece : line)
            width += static_cast<float>(Run(piece.text, pointSize).width) * k;
        // The anchor is the line's left edge for a negative align, its right edge for a positive
        // one and its middle for zero; each line is aligned by its own width.
        float x = p.align < 0   ? p.anchor.x
                  : p.align > 0 ? p.anchor.x - width
                                : p.anchor.x - width * 0.5f;
        for (const LinePiece& piece : line) {
            const Entry& e = Run(piece.text, pointSize);
            const float w = static_cast<float>(e.width) * k, h = static_cast<float>(e.height) * k;
            // These raw texture pointers must last until the copies below, though later lines may
            // still trigger Evict; it skips all entries stamped with the current frame.
            if (e.texture) placed.push_back({e.texture, SDL_FRect{x, y, w, h}, piece.color});
            x += w;
        }
        y += lineSkip;
    }
    auto copy = [&](const Placed& item, Color color, Vec2 offset) {
        if (color.a <= 0) return;
        // Set again for every copy, because the same texture may appear several times in different
        // colours, and its shadow uses yet another.
        SDL_SetTextureColorMod(item.texture, color.R8(), color.G8(), color.B8());
        SDL_SetTextureAlphaMod(item.texture, color.A8());
        SDL_FRect r = item.rect;
        r.x += offset.x;
        r.y += offset.y;
        SDL_RenderCopyF(renderer_, item.texture, nullptr, &r);
    };
    // Every shadow first, so one run's shadow never lands on the glyphs of the run before it.
    if (p.shadow)
        for (const Placed& item : placed)
            copy(item, p.shadowColor.WithAlpha(p.shadowColor.a * item.color.a), p.shadowOffset);
    // The glyphs go over all the shadows. A shadow's alpha was multiplied by its piece's alpha, so
    // the two fade together: 0.5 and 0.5 give 0.25.
    for (const Placed& item : placed) copy(item, item.color, {});
}

}  // namespace engine

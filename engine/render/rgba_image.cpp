#include "engine/render/rgba_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/log/log.h"

namespace engine {

std::array<uint8_t, 4> RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || Empty()) return {0, 0, 0, 0};
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

bool SaveRgbaPNG(const RgbaImage& image, const std::filesystem::path& path) {
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) *
                                                    static_cast<size_t>(image.height) * 4) {
        log::Error("SavePNG {}: no frame to save ({}x{}, {} bytes)", path.string(), image.width,
                   image.height, image.pixels.size());
        return false;
    }
    // SDL only reads the pixels here; the const_cast does not lead to a write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::Error("SavePNG {}: cannot wrap the frame: {}", path.string(), SDL_GetError());
        return false;
    }
    // Our own FILE, so that a write that only fails when the buffer is flushed (a full disk,
    // /dev/full) is seen: IMG_SavePNG ignores the result of closing the file.
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        log::Error("SavePNG {}: cannot create the file: {}", path.string(), std::strerror(errno));
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
    const int rc = out ? IMG_SavePNG_RW(surface, out, 1) : -1;
    SDL_FreeSurface(surface);
    const std::string sdlError = rc != 0 ? IMG_GetError() : "";
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (rc != 0 || !flushed || !closed) {
        log::Error("SavePNG {}: cannot write the file: {}", path.string(),
                   rc != 0 ? sdlError : std::strerror(flushed ? errno : flushErrno));
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

RgbaImage LoadRgbaPNG(const std::filesystem::path& path) {
    RgbaImage image;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        log::Error("LoadPNG {}: cannot read the file: {}", path.string(), IMG_GetError());
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::Error("LoadPNG {}: cannot convert to RGBA: {}", path.string(), SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                  image.pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine

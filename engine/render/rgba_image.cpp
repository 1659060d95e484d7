/*
 * Saves and loads RGBA images as PNG through libpng's simplified API, and looks up single pixels
 * with a bounds check. Both directions use 8-bit RGBA in tightly packed rows, so a saved image can
 * be loaded back into the same layout. Saving checks the encoding, the flush and the close
 * separately, and a failure at any of them removes the partial file. Errors are logged here and
 * reach the caller as false or an empty image, not as libpng errors.
 */
#include "engine/render/rgba_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/log/log.h"

namespace engine {

std::array<uint8_t, 4> RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || Empty()) return {0, 0, 0, 0};
    // Widened to size_t before multiplying, so large images do not overflow int. With a width of
    // 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

bool SaveRgbaPNG(const RgbaImage& image, const std::filesystem::path& path) {
    // libpng is handed a bare pointer and reads height rows of width * 4 bytes, so the buffer must
    // have exactly that size.
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) *
                                                    static_cast<size_t>(image.height) * 4) {
        log::Error("SavePNG {}: no frame to save ({}x{}, {} bytes)", path.string(), image.width,
                   image.height, image.pixels.size());
        return false;
    }
    // Our own FILE, so that a write that only fails when the buffer is flushed (a full disk,
    // /dev/full) is seen: libpng writes through stdio and cannot see the close.
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        log::Error("SavePNG {}: cannot create the file: {}", path.string(), std::strerror(errno));
        return false;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const bool encoded =
        png_image_write_to_stdio(&png, file, 0, image.pixels.data(), image.width * 4, nullptr) != 0;
    const std::string encodeError = encoded ? "" : png.message;
    png_image_free(&png);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    // Kept now because the fclose below may overwrite errno. The file is closed whatever happened
    // before.
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !flushed || !closed) {
        log::Error("SavePNG {}: cannot write the file: {}", path.string(),
                   !encoded ? encodeError : std::strerror(flushed ? errno : flushErrno));
        std::error_code ec;
        // Only a regular file is removed, so a failed write to a device such as /dev/full leaves
        // the device alone.
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

RgbaImage LoadRgbaPNG(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.string().c_str()) == 0) {
        log::Error("LoadPNG {}: cannot read the file: {}", path.string(), png.message);
        png_image_free(&png);
        return {};
    }
    // Must be set between the two read calls: libpng converts to this format, and PNG_IMAGE_SIZE
    // computes the buffer size from it.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
        log::Error("LoadPNG {}: cannot decode the file: {}", path.string(), png.message);
        png_image_free(&png);
        return {};
    }
    // No png_image_free is needed here, as png_image_finish_read has already released libpng's
    // state.
    return image;
}

}  // namespace engine

#pragma once
// Shared helpers of the renderer tests: an offscreen renderer and pixel colour checks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine::test {

inline std::string Hex(const std::array<uint8_t, 4>& p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X/%d", p[0], p[1], p[2], p[3]);
    return buf;
}

// The pixel is `expected` (its alpha ignored) within `tolerance` per channel.
inline ::testing::AssertionResult PixelIs(const RgbaImage& image, int x, int y, Color expected,
                                          int tolerance = 6) {
    const std::array<uint8_t, 4> p = image.At(x, y);
    const int want[3] = {expected.R8(), expected.G8(), expected.B8()};
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - want[c]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << Hex(p) << ", expected "
                   << Hex({expected.R8(), expected.G8(), expected.B8(), 255});
    return ::testing::AssertionSuccess();
}

inline std::unique_ptr<Renderer> Offscreen(int width = 540, int height = 960) {
    auto renderer = Renderer::CreateOffscreen(RendererDef{.width = width, .height = height});
    EXPECT_TRUE(renderer);
    return renderer;
}

// 540 x 960 with orthographic size 5: 96 pixels per unit, world (0, 0) at pixel (270, 480).
inline WorldView PortraitView() {
    WorldView view;
    view.camera = Camera2D(Camera2DDef{.position = {0, 0}, .orthographicSize = 5});
    return view;
}

}  // namespace engine::test

// The renderer's layer cache draws the picture the renderer draws without it: a scene with
// still runs (the background with the canvas, opaque stone with translucent detail, a UI
// panel), a light and a hero that change every frame between them, and translucent shapes
// over nothing,
// drawn frame after frame by a renderer with the cache and one without, through each kind of
// change that must redraw what the cache holds.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace engine {
namespace {

DrawShape Box(Vec2 center, Vec2 size, Color fill, int layer, int order) {
    DrawShape s;
    s.kind = ShapeKind::RoundedRect;
    s.center = center;
    s.size = size;
    s.fill = fill;
    s.sortingLayer = layer;
    s.order = order;
    return s;
}

DrawShape Disc(Vec2 center, float radius, Color fill, int layer, int order) {
    DrawShape s;
    s.kind = ShapeKind::Circle;
    s.center = center;
    s.radius = radius;
    s.fill = fill;
    s.sortingLayer = layer;
    s.order = order;
    return s;
}

struct Scene {
    Vec2 pin{0.5f, -1};
    bool pinShown = true;
    Vec2 cameraAt{0, 0};
    float cameraSize = 5;
    Color skyTop = Color::FromHex(0x203050);

    void Fill(RenderFrame& frame, int frameNumber) const {
        frame.Reset();
        frame.clear = ClearMode::Sky;
        frame.style.skyTop = skyTop;
        frame.style.skyBottom = Color::FromHex(0x101420);
        frame.barColor = Color::FromHex(0x080808);
        WorldView view;
        view.camera = Camera2D(Camera2DDef{.position = cameraAt, .orthographicSize = cameraSize});
        view.fillOutput = true;
        frame.views.push_back(view);
        // The far wall: blocks with a translucent wash over them (still).
        for (int i = 0; i < 24; ++i) {
            const Vec2 at{-3.0f + (i % 6) * 1.2f, -4.0f + (i / 6) * 2.2f};
            frame.world.Add(Box(at, {1.1f, 2.0f}, Color::FromHex(0x3A4258), -100, 2));
            frame.world.Add(Box(at, {0.9f, 0.3f}, Color::FromHex(0xFFFFFF, 0.2f), -100, 3));
        }
        // A light that flickers: different every frame, between the far wall and the stone.
        frame.world.Add(Disc({-1, 1}, 0.8f + 0.05f * static_cast<float>(frameNumber % 5),
                             Color::FromHex(0xFFB040, 0.4f), -100, 14));
        // Stone slabs, opaque, with translucent joints over them (still), and the pin.
        for (int i = 0; i < 18; ++i) {
            const Vec2 at{-2.5f + (i % 6) * 1.0f, -3.0f + (i / 6) * 1.6f};
            frame.world.Add(Box(at, {0.95f, 0.5f}, Color::FromHex(0x7A7266), 0, 0));
            frame.world.Add(Box(at, {0.9f, 0.05f}, Color::FromHex(0x000000, 0.5f), 0, 0));
        }
        if (pinShown) frame.world.Add(Box(pin, {2.0f, 0.2f}, Color::FromHex(0xC9D3E0), 0, 0));
        // The hero walking: different every frame, between the stone and the mist.
        frame.world.Add(Box({-2.0f + 0.1f * static_cast<float>(frameNumber), -2.2f}, {0.5f, 1},
                            Color::FromHex(0xD04030), 0, 3));
        // Mist: translucent over nothing (blending a kept copy again would darken it).
        for (int i = 0; i < 20; ++i)
            frame.world.Add(
                Disc({-2.0f + i * 0.2f, 3.0f}, 0.3f, Color::FromHex(0xA0C0FF, 0.35f), 0, 5));
        // A UI panel of still shapes.
        for (int i = 0; i < 20; ++i)
            frame.ui.Add(Box({100.0f + i * 40, 120}, {36, 80}, Color::FromHex(0x2E6B3A), 0, 0));
    }
};

int DifferingPixels(const RgbaImage& a, const RgbaImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (a.pixels[i + c] != b.pixels[i + c]) {
                ++n;
                break;
            }
    return n;
}

TEST(LayerCache, DrawsWhatTheRendererDrawsWithoutItThroughEveryChange) {
    struct Case {
        const char* change;
        std::function<void(Scene&, Renderer&, Renderer&)> apply;
    };
    const Case cases[] = {
        {"nothing", [](Scene&, Renderer&, Renderer&) {}},
        {"a pin at rest slides", [](Scene& s, Renderer&, Renderer&) { s.pin.x -= 1.5f; }},
        {"a pin is pulled out of the scene",
         [](Scene& s, Renderer&, Renderer&) { s.pinShown = false; }},
        {"the camera moves",
         [](Scene& s, Renderer&, Renderer&) {
             s.cameraAt = {0.25f, -0.5f};
         }},
        {"the camera zooms", [](Scene& s, Renderer&, Renderer&) { s.cameraSize = 6; }},
        {"the sky changes",
         [](Scene& s, Renderer&, Renderer&) { s.skyTop = Color::FromHex(0x502020); }},
        {"the window is resized",
         [](Scene&, Renderer& cached, Renderer& plain) {
             ASSERT_TRUE(cached.Resize(540, 960));
             ASSERT_TRUE(plain.Resize(540, 960));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto cached = test::Offscreen(270, 480), plain = test::Offscreen(270, 480);
        ASSERT_TRUE(cached && plain);
        plain->SetLayerCache(false);
        Scene scene;
        RenderFrame frame;
        int frameNumber = 0;
        auto drawBoth = [&](const char* when) {
            SCOPED_TRACE(when);
            scene.Fill(frame, frameNumber++);
            cached->Render(frame);
            plain->Render(frame);

            EXPECT_EQ(DifferingPixels(cached->CaptureRGBA(), plain->CaptureRGBA()), 0);
        };
        for (const char* when : {"first frame", "second frame", "cached", "kept"}) drawBoth(when);
        // Kept: the far wall with the canvas, the stone and the UI panel come from the cache;
        // the light, the hero and the mist (which a kept copy would darken) are drawn.
        EXPECT_EQ(cached->Stats().cachedRuns, 3);
        EXPECT_EQ(cached->Stats().shapes, 22);
        c.apply(scene, *cached, *plain);
        for (const char* when : {"just after", "a frame after", "cached again", "kept again"})
            drawBoth(when);
        EXPECT_EQ(cached->Stats().cachedRuns, 3);
    }
}

TEST(LayerCache, TurnedOffDrawsEveryShapeEveryFrame) {
    auto renderer = test::Offscreen();
    ASSERT_TRUE(renderer);
    Scene scene;
    RenderFrame frame;
    for (int i = 0; i < 3; ++i) {
        scene.Fill(frame, i);
        renderer->Render(frame);
    }
    ASSERT_GT(renderer->Stats().cachedRuns, 0);
    renderer->SetLayerCache(false);
    scene.Fill(frame, 3);
    renderer->Render(frame);
    EXPECT_EQ(renderer->Stats().cachedRuns, 0);
    EXPECT_EQ(renderer->Stats().shapes,
              static_cast<int>(frame.world.Shapes().size() + frame.ui.Shapes().size()));
}

}  // namespace
}  // namespace engine

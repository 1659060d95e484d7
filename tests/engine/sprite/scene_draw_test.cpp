// The scene draw pass rendered for real (offscreen): sorting layers and orders across
// sources, activity, several cameras with their rectangles and culling masks, and canvas
// sources over the world.

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/scene_draw.h"
#include "engine/sprite/sprite_renderer.h"

namespace engine {
namespace {

// These fills differ by far more than the tolerance in PixelIs, so a single pixel tells which
// source ended up on top.
constexpr Color kRed = Color::FromHex(0xD9463B);
constexpr Color kGold = Color::FromHex(0xFFC83D);
constexpr Color kWater = Color::FromHex(0x2F8CFF);
constexpr Color kGreen = Color::FromHex(0x46C35A);
constexpr Color kPanel = Color::FromHex(0x2B3650);

// A UI source: one panel rectangle in canvas units.
class PanelSource : public Behaviour, public DrawSource {
  public:
    // Canvas units are twice the output pixels here (1080 across 540), so the default strip covers
    // the top 100 pixel rows.
    Rect canvasRect{0, 0, 1080, 200};
    int sortingLayer = 0;
    void EmitDraw(DrawList& out) override {
        DrawShape s;
        s.kind = ShapeKind::RoundedRect;
        s.center = canvasRect.Center();
        s.size = {canvasRect.w, canvasRect.h};
        s.fill = kPanel;
        s.sortingLayer = sortingLayer;
        out.Add(std::move(s));
    }
    // Canvas space places the panel without a camera; the last test depends on that to see it in a
    // world that has none.
    DrawSpace Space() const override { return DrawSpace::Canvas; }
};

::testing::AssertionResult PixelIs(const RgbaImage& image, int x, int y, Color expected) {
    const auto p = image.At(x, y);
    // Alpha is not compared. Each colour channel may be off by up to 6 of 255, which leaves room
    // for rounding in the renderer; a larger difference reports the pixel's position and its
    // actual colour.
    const int want[3] = {expected.R8(), expected.G8(), expected.B8()};
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - want[c]) > 6)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
                   << int(p[2]);
    return ::testing::AssertionSuccess();
}

class SceneDrawTest : public ::testing::Test {
  protected:
    // Px and Py below assume the output size that the default RendererDef gives, so a different
    // definition here would need new numbers there.
    SceneDrawTest() { renderer_ = Renderer::CreateOffscreen(RendererDef{}); }

    // The size is half the visible height in world units: 5 shows 10 units over 960 pixels, hence
    // 96 pixels per unit.
    Camera* AddCamera(Vec2 position, float size = 5) {
        Object* o = world_.CreateObject("Camera");
        o->GetTransform().SetPosition(position);
        auto* camera = o->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
    SpriteRenderer* AddBox(Vec2 position, Vec2 size, Color color) {
        Object* o = world_.CreateObject("Box");
        o->GetTransform().SetPosition(position);
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->SetSize(size);
        sprite->SetColor(color);
        // Without an outline, the pixels near a box's edge hold the fill colour too, so tests can
        // sample close to it.
        sprite->SetOutline(false);
        return sprite;
    }
    // The pass and the frame are reused between draws, so Build has to replace the previous views.
    // A test that draws with two cameras and then three expects 3 views, not 5.
    RgbaImage Draw() {
        pass_.Build(world_, frame_);
        renderer_->Render(frame_);
        return renderer_->CaptureRGBA();
    }
    // 540 x 960 output, camera size 5 at the origin: 96 px per unit, (0, 0) at (270, 480).
    static int Px(float worldX) { return static_cast<int>(270 + worldX * 96); }
    // World y points up and pixel rows count down, hence the minus sign: y = 1.5 lands on row 336.
    static int Py(float worldY) { return static_cast<int>(480 - worldY * 96); }
    static ::testing::AssertionResult At(const RgbaImage& image, Vec2 world, Color expected) {
        return PixelIs(image, Px(world.x), Py(world.y), expected);
    }

    World world_;
    std::unique_ptr<Renderer> renderer_;
    SceneDrawPass pass_;
    RenderFrame frame_;
};

TEST_F(SceneDrawTest, LayersThenOrdersDecideWhatIsOnTop) {
    AddCamera({0, 0});
    // Created top-most first, so creation order alone would give the wrong picture.
    SpriteRenderer* lifted = AddBox({0, 0}, {1, 1}, kGreen);
    lifted->SetSortingLayer(SortingLayerId::B);
    SpriteRenderer* high = AddBox({0.5f, 0}, {1, 1}, kGold);
    high->SetOrder(5);
    SpriteRenderer* low = AddBox({1, 0}, {1, 1}, kRed);
    low->SetOrder(-5);
    SpriteRenderer* back = AddBox({0, 0}, {4, 4}, kWater);
    back->SetSortingLayer(SortingLayerId::Background);

    // Along y = 0 the boxes cover -0.5 to 0.5 (green), 0 to 1 (gold) and 0.5 to 1.5 (red). So 0.25
    // sees green against gold, 0.75 sees gold against red, and 1.4 has red alone over the
    // background.
    const RgbaImage image = Draw();
    EXPECT_TRUE(At(image, {0.25f, 0}, kGreen)) << "layer b over Default order 5";
    EXPECT_TRUE(At(image, {0.75f, 0}, kGold)) << "order 5 over order -5";
    EXPECT_TRUE(At(image, {1.4f, 0}, kRed));
    EXPECT_TRUE(At(image, {-1.5f, 1.5f}, kWater)) << "the background shows around them";
    EXPECT_EQ(pass_.Stats().worldSources, 4);
}

TEST_F(SceneDrawTest, HiddenSpritesAndInactiveObjectsDrawNothing) {
    AddCamera({0, 0});
    SpriteRenderer* disabled = AddBox({-1, 0}, {1, 1}, kRed);
    disabled->SetEnabled(false);
    SpriteRenderer* inactive = AddBox({1, 0}, {1, 1}, kRed);
    Object* parent = world_.CreateObject("Parent");
    // The sprite's own object is never switched off; being under an inactive parent must be enough
    // to hide it.
    inactive->GetObject().SetParent(parent);
    parent->SetActive(false);
    AddBox({0, 2}, {1, 1}, kGold);
    // The box is destroyed before the world steps, so by the draw it must be gone from the picture
    // and from the source count.
    world_.Destroy(AddBox({0, -2}, {1, 1}, kRed)->GetObject());
    world_.Step(1.0 / 60);

    const RgbaImage image = Draw();
    EXPECT_FALSE(At(image, {-1, 0}, kRed));
    EXPECT_FALSE(At(image, {1, 0}, kRed));
    EXPECT_FALSE(At(image, {0, -2}, kRed));
    EXPECT_TRUE(At(image, {0, 2}, kGold));
    // Four boxes were made. The count of 1 shows that the hidden ones are not gathered at all,
    // rather than being gathered and painted over.
    EXPECT_EQ(pass_.Stats().worldSources, 1);
}

TEST_F(SceneDrawTest, EachCameraDrawsItsRectangleAndItsLayersInDepthOrder) {
    // Lower half: a camera over (100, 0); upper half: a camera over the origin.
    Camera* lower = AddCamera({100, 0});
    // The viewport rectangle is in fractions of the canvas with y measured from the bottom, so y
    // from 0 to 0.5 is the lower half, pixel rows 480 to 960.
    lower->SetViewportRect({0, 0, 1, 0.5f});
    lower->SetOrthographicSize(2.5f);  // same 96 px per unit in a half-height rectangle
    Camera* upper = AddCamera({0, 0});
    upper->SetViewportRect({0, 0.5f, 1, 0.5f});
    upper->SetOrthographicSize(2.5f);
    // Clearing bit 5 hides objects on layer 5 from this camera alone; other cameras keep their own
    // masks.
    upper->SetCullingMask(~(1u << 5));  // does not see layer 5
    AddBox({100, 0}, {1, 1}, kGold);
    AddBox({0, 0}, {1, 1}, kGreen);
    SpriteRenderer* culled = AddBox({1.5f, 0}, {1, 1}, kRed);
    culled->GetObject().SetLayer(5);

    const RgbaImage image = Draw();
    EXPECT_EQ(pass_.Stats().cameras, 2);
    ASSERT_EQ(frame_.views.size(), 2u);
    // The upper camera's centre is pixel (270, 240), the lower one's (270, 720).
    EXPECT_TRUE(PixelIs(image, 270, 240, kGreen));
    EXPECT_TRUE(PixelIs(image, 270, 720, kGold));
    // The red box sits at x = 1.5, which is 1.5 * 96 = 144 pixels right of the upper camera's
    // centre.
    EXPECT_FALSE(PixelIs(image, 270 + 144, 240, kRed)) << "culled by the upper camera";

    // A deeper camera over the whole canvas draws over both.
    Camera* top = AddCamera({0, 0});
    top->SetDepth(10);
    // The middle half of the canvas is pixels 135 to 405 across and 240 to 720 down. With 480 rows
    // for 5 units, the scale stays at 96 pixels per unit.
    top->SetViewportRect({0.25f, 0.25f, 0.5f, 0.5f});
    top->SetOrthographicSize(2.5f);
    const RgbaImage again = Draw();
    ASSERT_EQ(frame_.views.size(), 3u);
    EXPECT_EQ(frame_.views.back().camera.OrthographicSize(), 2.5f);
    // Its centre (canvas 540, 960 = pixel 270, 480) shows the green box, seen by it alone.
    EXPECT_TRUE(PixelIs(again, 270, 480, kGreen));
    // The red box starts 1 unit, or 96 pixels, right of the centre, so an offset of 100 falls just
    // inside it and still within the camera's rectangle, which ends at 405.
    EXPECT_TRUE(PixelIs(again, 270 + 100, 480, kRed)) << "the deep camera sees layer 5";
}

TEST_F(SceneDrawTest, CanvasSourcesDrawOverTheWorldAndWithoutACamera) {
    Object* ui = world_.CreateObject("Canvas");
    auto* panel = ui->AddComponent<PanelSource>();
    // The box reaches from y = 3.5 past the top of the view, which is pixel rows 0 to 144. The
    // panel hides rows 0 to 100, so row 40 tests the overlap and row 120 the part left showing.
    AddBox({0, 4.5f}, {2, 2}, kRed);  // under the panel's strip at the top

    RgbaImage image = Draw();
    EXPECT_EQ(pass_.Stats().cameras, 0);
    EXPECT_TRUE(PixelIs(image, 270, 40, kPanel));
    EXPECT_FALSE(PixelIs(image, 270, 200, kRed)) << "no camera, no world";

    AddCamera({0, 0});
    image = Draw();
    EXPECT_TRUE(PixelIs(image, 270, 40, kPanel)) << "UI over the world";
    EXPECT_TRUE(PixelIs(image, 270, 120, kRed)) << "world below the strip";

    // With the panel disabled, row 40 must show the red box that was beneath it all along.
    panel->SetEnabled(false);
    image = Draw();
    EXPECT_TRUE(PixelIs(image, 270, 40, kRed));
    EXPECT_EQ(pass_.Stats().canvasSources, 0);
}

}  // namespace
}  // namespace engine

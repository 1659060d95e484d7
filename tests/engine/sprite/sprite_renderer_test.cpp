// Sprites: what they hand to the draw list for each shape and transform, their bounds, and the
// on-screen test against the scene's cameras.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/world.h"
#include "engine/sprite/scene_camera.h"
#include "engine/sprite/sprite_renderer.h"

namespace engine {
namespace {

class SpriteTest : public ::testing::Test {
  protected:
    SpriteTest() { world_.GetServices().Set(&style_); }
    // Rotation is given in degrees, while the emitted shape carries radians. The component is
    // added after the transform is set.
    SpriteRenderer* Sprite(Vec2 position, float rotation = 0, Vec2 scale = {1, 1}) {
        Object* o = world_.CreateObject("Sprite");
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetLocalRotation(rotation);
        o->GetTransform().SetLocalScale(scale);
        return o->AddComponent<SpriteRenderer>();
    }
    DrawShape Emit(SpriteRenderer* sprite) {
        DrawList list;
        // A sprite emits at most one shape in these tests. If the list is empty, the check fails
        // and a default shape is returned, so the caller does not index into nothing.
        sprite->EmitDraw(list);
        EXPECT_EQ(list.Shapes().size(), 1u);
        return list.Shapes().empty() ? DrawShape{} : list.Shapes()[0];
    }
    // The world holds a pointer to this style, so it is declared first and thereby destroyed after
    // the world.
    RenderStyle style_{.outline = Color::FromHex(0x224466, 0.5f)};
    World world_;
};

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST_F(SpriteTest, BoxFollowsPositionRotationScaleAndPivot) {
    SpriteRenderer* s = Sprite({2, 3}, 90, {2, 1});
    s->SetSize({1, 0.5f});
    // The pivot is a fraction of the size, with 0.5 as the middle, so it does not change when the
    // size does.
    s->SetPivot({0, 0.5f});  // the object's origin at the middle of the left edge
    s->SetCornerRadius(0.1f);
    s->SetColor(Color::FromHex(0x46C35A));
    s->SetSortingLayer(SortingLayerId::B);
    s->SetOrder(7);
    const DrawShape shape = Emit(s);
    EXPECT_EQ(shape.kind, ShapeKind::RoundedRect);
    // Local centre (0.5, 0) scaled to (1, 0), turned 90 degrees: (0, 1) from the origin.
    ExpectNear(shape.center, {2, 4}, "center");
    // The size is scaled per axis but not turned: 1 * 2 by 0.5 * 1. The quarter turn is carried
    // separately in the rotation.
    ExpectNear(shape.size, {2, 0.5f}, "size");
    EXPECT_NEAR(shape.rotation, std::numbers::pi_v<float> / 2, 1e-4f);
    EXPECT_NEAR(shape.radius, 0.1f, 1e-5f);  // scaled by the smaller axis scale
    EXPECT_EQ(shape.fill, Color::FromHex(0x46C35A));
    EXPECT_EQ(shape.outline, style_.outline) << "the World's style outline";
    EXPECT_EQ(shape.outlineWidth, kDefaultWorldOutlineWidth);
    EXPECT_EQ(shape.sortingLayer, SortingLayers::B);
    EXPECT_EQ(shape.order, 7);
}

TEST_F(SpriteTest, OutlineIsTheWorldsStyleUnlessTheSpriteSetsItsOwn) {
    const Color own = Color::FromHex(0x00FF00);
    SpriteRenderer* styled = Sprite({0, 0});
    SpriteRenderer* chosen = Sprite({1, 0});
    chosen->SetOutlineColor(own);
    // Removing the style after two sprites exist shows when it is read: a sprite takes it on
    // creation. The first one therefore keeps the style's outline, and the one made afterwards
    // falls back to the default.
    world_.GetServices().Set<RenderStyle>(nullptr);
    SpriteRenderer* plain = Sprite({2, 0});
    EXPECT_EQ(Emit(styled).outline, style_.outline);
    EXPECT_EQ(Emit(chosen).outline, own);
    EXPECT_EQ(Emit(plain).outline, RenderStyle{}.outline) << "no style: the engine's own";
}

TEST_F(SpriteTest, CircleStaysACircleOnlyWhenItsBoxIsSquareOnScreen) {
    SpriteRenderer* round = Sprite({1, 1}, 30, {2, 2});
    round->SetShape(SpriteShape::Circle);
    round->SetSize({0.5f, 0.5f});
    DrawShape shape = Emit(round);
    EXPECT_EQ(shape.kind, ShapeKind::Circle);
    ExpectNear(shape.center, {1, 1}, "center");
    // A width of 0.5 scaled by 2 is 1, so the radius is 0.5. The 30 degree turn makes no
    // difference to a circle.
    EXPECT_NEAR(shape.radius, 0.5f, 1e-5f);

    SpriteRenderer* squashed = Sprite({0, 0}, 0, {2, 1});
    squashed->SetShape(SpriteShape::Circle);
    // Scaling the default 1 by 1 box by (2, 1) gives an ellipse with half axes 1 and 0.5. A circle
    // shape has a single radius, so this one has to go out as a polygon.
    shape = Emit(squashed);
    ASSERT_EQ(shape.kind, ShapeKind::Polygon);
    float maxX = 0, maxY = 0;
    for (Vec2 p : shape.points) maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    EXPECT_NEAR(maxX, 1, 1e-3f);
    // The tolerance is wider here because the polygon need not have a corner exactly at the top of
    // the ellipse.
    EXPECT_NEAR(maxY, 0.5f, 2e-2f);
}

TEST_F(SpriteTest, PolygonPointsAreScaledBySizeAndMirroredByANegativeScale) {
    SpriteRenderer* s = Sprite({10, 0}, 0, {-1, 1});
    s->SetShape(SpriteShape::Polygon);
    s->SetPoints({{0, 0}, {1, 0}, {0, 1}});
    s->SetSize({2, 3});
    const DrawShape shape = Emit(s);
    ASSERT_EQ(shape.kind, ShapeKind::Polygon);
    ASSERT_EQ(shape.points.size(), 3u);
    // Point (1, 0) is sized to (2, 0), mirrored to (-2, 0) and moved by 10 to x = 8.
    ExpectNear(shape.points[1], {8, 0}, "mirrored x");
    ExpectNear(shape.points[2], {10, 3}, "scaled y");
    // The mirroring reverses the order of the points along x, yet the bounds must still start at
    // the smaller edge, 8, with a positive width.
    const Rect bounds = s->WorldBounds();
    EXPECT_NEAR(bounds.x, 8, 1e-4f);
    EXPECT_NEAR(bounds.w, 2, 1e-4f);
    EXPECT_NEAR(bounds.h, 3, 1e-4f);
}

TEST_F(SpriteTest, ShearedBoxIsDrawnAsItsExactOutline) {
    // A rotated child of a non-uniformly scaled parent is sheared: no rounded rect fits it.
    Object* parent = world_.CreateObject("Parent");
    parent->GetTransform().SetLocalScale({3, 1});
    Object* child = world_.CreateObject("Child", parent);
    child->GetTransform().SetLocalRotation(45);
    auto* s = child->AddComponent<SpriteRenderer>();
    const DrawShape shape = Emit(s);
    ASSERT_EQ(shape.kind, ShapeKind::Polygon);
    for (Vec2 p : shape.points) {
        // Taking each corner back into the child's own space undoes both the shear and the turn.
        // There the default box spans -0.5 to 0.5, so a corner beyond that means the outline is
        // too large.
        const Vec2 local = child->GetTransform().InverseTransformPoint(p);
        EXPECT_LE(std::fabs(local.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(local.y), 0.5f + 1e-4f);
    }
}

TEST_F(SpriteTest, NothingToDrawWhenFillAndOutlineAreInvisible) {
    SpriteRenderer* s = Sprite({0, 0});
    s->SetColor(Color(1, 1, 1, 0));
    s->SetOutline(false);
    DrawList list;
    s->EmitDraw(list);
    EXPECT_TRUE(list.Shapes().empty());
    // The list is not cleared in between; the first call added nothing, so the one shape counted
    // now comes from this second call.
    s->SetOutline(true);  // an outline alone still draws
    s->EmitDraw(list);
    ASSERT_EQ(list.Shapes().size(), 1u);
    EXPECT_EQ(list.Shapes()[0].fill.a, 0);
}

TEST_F(SpriteTest, IsVisibleAsksEveryLiveCameraThatSeesTheLayer) {
    // The default box is 1 unit wide, so it spans 19.5 to 20.5, and its left edge decides when it
    // comes into view.
    SpriteRenderer* s = Sprite({20, 0});
    EXPECT_FALSE(s->IsVisible()) << "no camera";

    Object* camObject = world_.CreateObject("Main Camera");
    auto* camera = camObject->AddComponent<Camera>();  // size 5, aspect 0.5625: x in +-2.81
    EXPECT_FALSE(s->IsVisible());
    camObject->GetTransform().SetPosition(Vec2{17, 0});
    EXPECT_TRUE(s->IsVisible()) << "edge at 19.5 inside 14.19..19.81";
    camObject->GetTransform().SetPosition(Vec2{16, 0});
    EXPECT_FALSE(s->IsVisible()) << "view ends at 18.81";
    // The offset counts as part of the camera's position: 16 + 1 + 2.81 = 19.81, which reaches the
    // edge at 19.5 again.
    camera->SetOffset({1, 0});
    EXPECT_TRUE(s->IsVisible()) << "a shake offset moves the view";

    s->GetObject().SetLayer(4);
    camera->SetCullingMask(~(1u << 4));
    EXPECT_FALSE(s->IsVisible()) << "layer 4 culled";
    // Each obstacle is removed before the next one is tried, so every false result has just one
    // cause.
    camera->SetCullingMask(~0u);
    camera->SetEnabled(false);
    EXPECT_FALSE(s->IsVisible()) << "disabled camera";
    camera->SetEnabled(true);
    camObject->SetActive(false);
    EXPECT_FALSE(s->IsVisible()) << "inactive camera";
    camObject->SetActive(true);
    // Disabling the sprite stops it drawing but does not enter into this answer, so callers cannot
    // use it to learn whether the sprite is shown.
    s->SetEnabled(false);
    EXPECT_TRUE(s->IsVisible()) << "a hidden sprite can still be in view";
}

TEST(CameraTest, AspectAndCanvasMappingFollowTheCameraRectangle) {
    World world;
    Object* o = world.CreateObject("Cam");
    // The depth of -20 is set so that the end of the test can check that Apply moves x and y and
    // leaves z alone.
    o->GetTransform().SetPosition(Vec3{33.2f, 0, -20});
    auto* camera = o->AddComponent<Camera>();
    EXPECT_NEAR(camera->Aspect(), 1080.0f / 1920.0f, 1e-6f);
    camera->SetOrthographicSize(7.5f);
    ExpectNear(camera->CanvasToWorld({540, 960}), {33.2f, 0}, "canvas centre");
    // The size is half the height, so y = 7.5 is the top edge of the view. Canvas y counts down
    // from the top, which makes that 0.
    ExpectNear(camera->WorldToCanvas({33.2f, 7.5f}), {540, 0}, "top edge");

    // The lower half of the canvas: twice as wide as tall relative to before.
    camera->SetViewportRect({0, 0, 1, 0.5f});
    EXPECT_NEAR(camera->Aspect(), 1080.0f / 960.0f, 1e-5f);
    // The lower half covers canvas y from 960 to 1920, so its centre is 1440.
    ExpectNear(camera->WorldToCanvas({33.2f, 0}), {540, 1440}, "centre of the lower half");

    camera->SetOrthographicSize(0);  // refused, logged
    EXPECT_EQ(camera->OrthographicSize(), 7.5f);
    // A rectangle without width has no usable aspect, so it is refused whole and the earlier
    // half-height rectangle stays in force.
    camera->SetViewportRect({0, 0, 0, 1});
    EXPECT_EQ(camera->ViewportRect().h, 0.5f);

    // The view is a copy, so the changes below do not reach the camera until Apply writes them
    // back.
    Camera2D view = camera->View();
    view.SetPosition({1, 2});
    view.SetOffset({0.5f, 0});
    camera->Apply(view);
    ExpectNear(o->GetTransform().Position().xy(), {1, 2}, "moved");
    EXPECT_EQ(o->GetTransform().Position().z, -20);
    ExpectNear(camera->Offset(), {0.5f, 0}, "offset");
}

}  // namespace
}  // namespace engine

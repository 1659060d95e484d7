// Images: the shapes they emit and how much of them a fill shows.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/shape_outline.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Checks which part of its rectangle an Image covers and which shapes the UI draws for it. The
// fill tests need no canvas: they set up a bare Image, ask LocalOutline for a polygon, and judge
// it by its area and by points that must lie inside or outside. The draw tests place images on a
// canvas, run one Draw into a list and inspect the shapes there, in canvas units.
constexpr Vec2 kMin{-100, -50};
// With kMin this centres the rectangle on the origin: x from -100 to 100, y from -50 to 50, with y
// pointing up.
constexpr Vec2 kSize{200, 100};
constexpr float kRectArea = 200 * 100;

// The absolute value makes the result the same whichever way round the outline runs.
float FilledArea(const Image& image, Vec2 min = kMin, Vec2 size = kSize) {
    return std::fabs(PolygonArea(image.LocalOutline(min, size)));
}

struct FillCase {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    // Matters to the radial cases; the straight ones leave it true.
    bool clockwise;
    float amount;
    // Share of kRectArea. A sweep by true angle would not match the amount on a 2:1 rectangle: 45
    // degrees from the right would cover 3750 of 20000, or 0.1875, whereas an eighth that ends at
    // the corner covers 2500, or 0.125.
    float areaFraction;
    Vec2 inside;   // a local point that must be covered
    Vec2 outside;  // a local point that must not be covered
};

// Even-odd test: counts the edges crossed by a ray going right from p, and an odd count means
// inside. For a fill spanning x -100 to -40, the point (-90, 0) crosses only the edge at -40 and
// is inside, while (-30, 0) crosses none. Points exactly on an edge may fall either way, so test
// points should stay off the border.
bool Covers(const std::vector<Vec2>& polygon, Vec2 p) {
    bool in = false;
    // j trails i by one, which makes the first edge the closing one from last point to first. For
    // an empty polygon the index wraps, but the loop never runs and the answer is false.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vec2 a = polygon[i], b = polygon[j];
        // The first comparison rejects horizontal edges, so the division never has a zero divisor,
        // and a corner shared by two edges is not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

TEST(ImageFill, ShowsTheRightPartOfARectangle) {
    const FillCase cases[] = {
        {"horizontal from left",
         FillMethod::Horizontal,
         FillOrigin::Left,
         true,
         0.3f,
         0.3f,
         {-90, 0},
         {-30, 0}},
        {"horizontal from right",
         FillMethod::Horizontal,
         FillOrigin::Right,
         true,
         0.25f,
         0.25f,
         {90, 0},
         {40, 0}},
        {"vertical from bottom",
         FillMethod::Vertical,
         FillOrigin::Bottom,
         true,
         0.5f,
         0.5f,
         {0, -40},
         {0, 10}},
        {"vertical from top",
         FillMethod::Vertical,
         FillOrigin::Top,
         true,
         0.1f,
         0.1f,
         {0, 48},
         {0, 30}},
        // Radial quarters are corner-to-centre quadrants even on a 2:1 rectangle.
        {"radial quarter from top, clockwise",
         FillMethod::Radial,
         FillOrigin::Top,
         true,
         0.25f,
         0.25f,
         {50, 25},
         {-50, 25}},
        {"radial quarter from top, anticlockwise",
         FillMethod::Radial,
         FillOrigin::Top,
         false,
         0.25f,
         0.25f,
         {-50, 25},
         {50, 25}},
        {"radial three quarters from top",
         FillMethod::Radial,
         FillOrigin::Top,
         true,
         0.75f,
         0.75f,
         {-50, -25},
         {-50, 25}},
        {"radial eighth from right",
         FillMethod::Radial,
         FillOrigin::Right,
         false,
         0.125f,
         0.125f,
         {90, 20},
         {90, -20}},
        {"radial half from left",
         FillMethod::Radial,
         FillOrigin::Left,
         true,
         0.5f,
         0.5f,
         {0, 40},
         {0, -40}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new image for each case, so no setting carries over from the one before.
        Image image;
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const std::vector<Vec2> outline = image.LocalOutline(kMin, kSize);
        // At 0.1 from the top the band is y 40 to 50, or 2000 square units; (0, 48) lies in it and
        // (0, 30) does not. Area alone would accept a fill from the wrong side, hence the two
        // points.
        EXPECT_NEAR(std::fabs(PolygonArea(outline)), c.areaFraction * kRectArea, 1.0f);
        EXPECT_TRUE(Covers(outline, c.inside));
        EXPECT_FALSE(Covers(outline, c.outside));
    }
}

TEST(ImageFill, AmountIsClampedAndNothingShowsAtZero) {
    Image image;
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1);
    EXPECT_NEAR(FilledArea(image), kRectArea, 1e-2f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.FillAmount(), 0);
    EXPECT_TRUE(image.LocalOutline(kMin, kSize).empty());
    // NaN fails every ordered comparison, so a clamp built on comparisons can let it through; the
    // setter must turn it into 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.FillAmount(), 0);

    image.SetFillMethod(FillMethod::Radial);
    image.SetFillAmount(0);
    EXPECT_TRUE(image.LocalOutline(kMin, kSize).empty());
}

TEST(ImageFill, RadialDialOnACircleSweepsAreaInProportion) {
    // A cooldown dial: a circle in a square, radial from the top.
    Image dial;
    dial.SetShape(ImageShape::Ellipse);
    dial.SetFillMethod(FillMethod::Radial);
    dial.SetFillOrigin(FillOrigin::Top);
    const Vec2 min{-100, -100}, size{200, 200};
    dial.SetFillAmount(1);
    const float full = FilledArea(dial, min, size);
    // The outline is a polygon with straight sides, so its area only comes near pi * 100 * 100,
    // about 31416; one percent leaves room for that.
    EXPECT_NEAR(full, kPi * 100 * 100, 0.01f * kPi * 100 * 100);
    for (float amount : {0.1f, 0.33f, 0.5f, 0.9f}) {
        SCOPED_TRACE(amount);
        dial.SetFillAmount(amount);
        // Measured against the dial's own full area, not the ideal circle, so the error of the
        // straight sides does not count twice.
        EXPECT_NEAR(FilledArea(dial, min, size), amount * full, 0.01f * full);
    }
}

TEST(ImageFill, HorizontalBarOnARoundedRectangleIsCutNotSquashed) {
    Image bar;
    bar.SetShape(ImageShape::RoundedRectangle);
    // The bottom-left corner arc is centred on (-80, -30). The point (-99, -49) tested below is
    // about 26.9 from there, more than the radius, and so lies outside.
    bar.SetCornerRadius(20);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    const std::vector<Vec2> outline = bar.LocalOutline(kMin, kSize);
    float maxX = -1e9f;
    for (Vec2 p : outline) maxX = std::max(maxX, p.x);
    // Half of 200 from the left edge: -100 + 100 = 0. An empty outline would leave maxX at its
    // start value and fail here.
    EXPECT_NEAR(maxX, 0, 1e-3f);
    // The left end keeps its rounded corners: the bottom-left corner point is not covered.
    EXPECT_FALSE(Covers(outline, {-99, -49}));
    EXPECT_TRUE(Covers(outline, {-80, 0}));
}

class ImageDraw : public UiTest {};

TEST_F(ImageDraw, EmitsShapesInCanvasUnitsWithColourAndOutline) {
    Object* canvas = MakeCanvas("Canvas");
    Object* panel = Square("Panel", canvas, {300, 400}, 200, Color::FromHex(0x2B3650));
    auto* image = panel->GetComponent<Image>();
    image->SetShape(ImageShape::RoundedRectangle);
    image->SetCornerRadius(24);
    image->SetOutline(Color::FromHex(0xFFFFFF, 0.08f), 4);
    Object* dot = Square("Dot", canvas, {800, 1500}, 100, Color::FromHex(0xFFC83D));
    dot->GetComponent<Image>()->SetShape(ImageShape::Ellipse);
    Object* plain = Square("Plain", canvas, {100, 100}, 50);
    plain->GetTransform().SetLocalRotation(45);

    DrawList list;
    ui.Draw(list);
    // Shapes come in the order the objects were made, which the indices below rely on; the
    // assertion stops the test before a short list is indexed.
    ASSERT_EQ(list.Shapes().size(), 3u);
    const DrawShape& p = list.Shapes()[0];
    EXPECT_EQ(p.kind, ShapeKind::RoundedRect);
    EXPECT_EQ(p.center, (Vec2{300, 400}));
    EXPECT_EQ(p.size, (Vec2{200, 200}));
    EXPECT_EQ(p.radius, 24);
    EXPECT_EQ(p.fill, Color::FromHex(0x2B3650));
    EXPECT_EQ(p.outline, Color::FromHex(0xFFFFFF, 0.08f));
    EXPECT_EQ(p.outlineWidth, 4);

    const DrawShape& d = list.Shapes()[1];
    // An ellipse with equal sides is drawn as a circle, with half the side of 100 as its radius.
    EXPECT_EQ(d.kind, ShapeKind::Circle);
    EXPECT_EQ(d.center, (Vec2{800, 1500}));
    EXPECT_EQ(d.radius, 50);

    // A turned rectangle is a polygon of its four turned corners.
    const DrawShape& r = list.Shapes()[2];
    ASSERT_EQ(r.kind, ShapeKind::Polygon);
    ASSERT_EQ(r.points.size(), 4u);
    for (Vec2 corner : r.points)
        EXPECT_NEAR(Vec2::Distance(corner, {100, 100}), 25 * std::sqrt(2.0f), 1e-3f);
    // Turning keeps the area at 50 * 50. This also catches corners listed in a crossing order,
    // which the distances alone would accept.
    EXPECT_NEAR(std::fabs(PolygonArea(r.points)), 2500, 0.5f);
}

TEST_F(ImageDraw, PartialFillsArePolygonsAndEmptyOnesDrawNothing) {
    Object* canvas = MakeCanvas("Canvas");
    auto* bar = Square("Bar", canvas, {540, 960}, 200)->GetComponent<Image>();
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    DrawList list;
    ui.Draw(list);
    ASSERT_EQ(list.Shapes().size(), 1u);
    const DrawShape& s = list.Shapes()[0];
    EXPECT_EQ(s.kind, ShapeKind::Polygon);
    float minX = 1e9f, maxX = -1e9f;
    for (Vec2 p : s.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The bar spans x 440 to 640; a quarter of 200 is 50, so the fill ends at 490. The origin is
    // not set, so this also fixes left as the default.
    EXPECT_NEAR(minX, 440, 1e-3f);
    EXPECT_NEAR(maxX, 490, 1e-3f);

    bar->SetFillAmount(0);
    // Emptied first, so a shape from the earlier draw cannot be taken for one of this draw.
    list.Clear();
    ui.Draw(list);
    EXPECT_TRUE(list.Shapes().empty());
}

}  // namespace
}  // namespace engine::test

// Posing and drawing: world transforms, animated values, skins and the set-up pose.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "rig_test_support.h"

namespace engine {
namespace {

using test::StickRig;

constexpr float kEps = 1e-4f;

#define EXPECT_VEC_NEAR(actual, ex, ey) \
    do {                                \
        Vec2 v_ = (actual);             \
        EXPECT_NEAR(v_.x, (ex), kEps);  \
        EXPECT_NEAR(v_.y, (ey), kEps);  \
    } while (0)

class RigPose : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(StickRig(), nullptr); }

    int Bone(const char* name) const { return StickRig()->FindBone(name); }
    int Slot(const char* name) const { return StickRig()->FindSlot(name); }
    std::vector<DrawShape> Drawn(RigRootTransform root = {}, Color tint = {1, 1, 1, 1}) {
        DrawList list;
        player.Draw(list, root, 3, 7, tint);
        return list.Shapes();
    }

    RigPlayer player{StickRig()};
};

// root at (1, 0); body at (0, 0.5) turned 90 degrees with scaleX 2; arm at (0.5, 0) in body
// space turned 45 degrees. By hand: body maps x to (0, 2) and y to (-1, 0), so the arm sits at
// (1, 0.5) + 0.5 * (0, 2) = (1, 1.5), and the arm's x axis is body * (cos 45, sin 45) =
// (-0.7071, 1.4142): its point (1, 0) is at (0.2929, 2.9142).
TEST_F(RigPose, ChildWorldTransformComposesUnderARotatedScaledParent) {
    player.ComputeWorldTransforms();
    EXPECT_VEC_NEAR(player.BoneWorld(Bone("body")).Translation(), 1, 0.5f);
    EXPECT_VEC_NEAR(player.BoneWorld(Bone("body")).Apply({1, 0}), 1, 2.5f);
    EXPECT_VEC_NEAR(player.BoneWorld(Bone("body")).Apply({0, 1}), 0, 0.5f);
    const Affine2& arm = player.BoneWorld(Bone("arm"));
    EXPECT_VEC_NEAR(arm.Translation(), 1, 1.5f);
    EXPECT_VEC_NEAR(arm.Apply({1, 0}), 0.29289f, 2.91421f);
    EXPECT_VEC_NEAR(arm.Apply({0, 1}), 0.29289f, 0.08579f);
}

TEST_F(RigPose, DrawPlacesShapesInSlotOrderThroughTheRootTransform) {
    const Color outline = Color::FromHex(0x1B1F2A, 0.85f);
    player.SetDefaultOutline(outline);  // for shapes whose file gives none
    auto shapes = Drawn();
    // body rect, head circle and its highlight, hand polygon; crest has no shape in default.
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].kind, ShapeKind::RoundedRect);
    EXPECT_EQ(shapes[1].kind, ShapeKind::Circle);
    EXPECT_EQ(shapes[2].kind, ShapeKind::Circle);
    EXPECT_EQ(shapes[3].kind, ShapeKind::Polygon);
    for (const auto& s : shapes) {
        EXPECT_EQ(s.sortingLayer, 3);
        EXPECT_EQ(s.order, 7);
    }
    // Body rect: 0.4 x 0.6 stretched 2x along the body's x, turned 90 degrees.
    EXPECT_VEC_NEAR(shapes[0].size, 0.8f, 0.6f);
    EXPECT_NEAR(shapes[0].rotation, kPi / 2, kEps);
    // Head circle centre (0.4, 0) on the body bone; radius scaled by sqrt(2).
    EXPECT_VEC_NEAR(shapes[1].center, 1, 1.3f);
    EXPECT_NEAR(shapes[1].radius, 0.2f * std::sqrt(2.0f), kEps);
    EXPECT_EQ(shapes[1].outline, outline);
    EXPECT_NEAR(shapes[1].outlineWidth, kRigDefaultOutlineWidth * std::sqrt(2.0f), kEps);
    // Highlight: half size, moved by (0.05, 0.05) in bone space, no outline.
    EXPECT_NEAR(shapes[2].radius, 0.1f * std::sqrt(2.0f), kEps);
    EXPECT_VEC_NEAR(shapes[2].center, 0.95f, 1.4f);
    EXPECT_EQ(shapes[2].outline.a, 0);
    EXPECT_VEC_NEAR(shapes[3].points[2], 1 - 0.14142f, 1.5f);

    // Mirrored and moved: x flips about the root, then the position is added.
    auto flipped = Drawn({.position = {10, 0}, .flipX = true});
    EXPECT_VEC_NEAR(flipped[1].center, 9, 1.3f);
    // Tint multiplies the fill; its alpha reaches the outline.
    auto tinted = Drawn({}, Color{1, 0, 0, 0.5f});
    EXPECT_EQ(tinted[1].fill, (Color{0xF2 / 255.0f, 0, 0, 0.5f}));
    EXPECT_NEAR(tinted[1].outline.a, 0.85f * 0.5f, kEps);
}

TEST_F(RigPose, AnimationKeysPoseBonesAndSlotsWithTheirEases) {
    player.SetAnimation(0, "idle", true);
    player.Update(0.25f);  // halfway 0 -> 10 degrees with InOutSine: 5 degrees
    player.ComputeWorldTransforms();
    EXPECT_NEAR(player.BoneWorld(Bone("body")).Rotation(), 95 * kDegToRad, kEps);

    player.SetAnimation(0, "attack", false);
    player.Update(0.1f);  // arm translate (0, 0) -> (0.4, 0.2) linear: halfway
    player.ComputeWorldTransforms();
    // Offset (0.2, 0.1) in body space on top of the set-up (0.5, 0): body maps (0.7, 0.1)
    // to (1 - 0.1, 0.5 + 1.4).
    EXPECT_VEC_NEAR(player.BoneWorld(Bone("arm")).Translation(), 0.9f, 1.9f);
    EXPECT_EQ(player.SlotShape(Slot("hand"))->name, "open") << "before the first shape key";
    player.Update(0.25f);  // 0.35: back towards (0, 0) with the 0.2 key's OutQuad: 0.75 of it
    player.ComputeWorldTransforms();
    // Offset (0.1, 0.05): body maps (0.6, 0.05) to (1 - 0.05, 0.5 + 1.2).
    EXPECT_VEC_NEAR(player.BoneWorld(Bone("arm")).Translation(), 0.95f, 1.7f);
    // Colour white -> black over 0.5 s replaces the slot colour.
    EXPECT_NEAR(player.SlotColor(Slot("body")).r, 0.3f, kEps);
    EXPECT_EQ(player.SlotShape(Slot("hand"))->name, "fist");
    EXPECT_TRUE(player.SlotVisible(Slot("head")));
    player.Update(0.1f);
    EXPECT_FALSE(player.SlotVisible(Slot("head")));

    // Nothing of attack leaks into idle, which keys neither the arm nor these slots.
    player.SetAnimation(0, "idle", true);
    player.ComputeWorldTransforms();
    EXPECT_VEC_NEAR(player.BoneWorld(Bone("arm")).Translation(), 1, 1.5f);
    EXPECT_TRUE(player.SlotVisible(Slot("head")));
    EXPECT_EQ(player.SlotShape(Slot("hand"))->name, "open");
    EXPECT_EQ(player.SlotColor(Slot("body")), Color::FromHex(0x808080));
}

struct SkinCase {
    const char* skin;
    uint32_t bodyColor;
    ShapeKind head;
    bool crest;
};

TEST_F(RigPose, SkinsOverrideSlotColoursAndShapesFallingBackToDefault) {
    const SkinCase cases[] = {
        {"skin1", 0x3FA34D, ShapeKind::Circle, false},
        {"skin2", 0x4A78D0, ShapeKind::Polygon, true},
        {"default", 0x808080, ShapeKind::Circle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(player.SetSkin(c.skin));
        EXPECT_EQ(player.SkinName(), c.skin);
        auto shapes = Drawn();
        EXPECT_EQ(shapes[0].fill, Color::FromHex(c.bodyColor)) << "takes effect at once";
        EXPECT_EQ(shapes[1].kind, c.head);
        EXPECT_EQ(player.SlotShape(Slot("crest")) != nullptr, c.crest);
        // The hand shape is only in default: every skin shows it.
        EXPECT_EQ(player.SlotShape(Slot("hand"))->name, "open");
    }
}

TEST_F(RigPose, SetToSetupPosePutsBonesAndSlotsBackAtOnce) {
    player.SetSkin("skin2");
    player.SetAnimation(0, "attack", false);
    player.Update(0.45f);
    ASSERT_FALSE(player.SlotVisible(Slot("head")));
    player.SetToSetupPose();
    player.ComputeWorldTransforms();
    EXPECT_VEC_NEAR(player.BoneWorld(Bone("arm")).Translation(), 1, 1.5f);
    EXPECT_TRUE(player.SlotVisible(Slot("head")));
    EXPECT_EQ(player.SlotShape(Slot("hand"))->name, "open");
    EXPECT_EQ(player.SlotColor(Slot("body")), Color::FromHex(0x4A78D0)) << "the skin's colour";
    // Draw notices the pose changed without an explicit ComputeWorldTransforms.
    player.Update(0);
    auto shapes = Drawn();
    EXPECT_FALSE(player.SlotVisible(Slot("head"))) << "the animation poses again on Update";
    EXPECT_EQ(shapes.back().kind, ShapeKind::Circle) << "fist";
}

TEST(RigPlayerWithoutData, IsInertInsteadOfCrashing) {
    log::ScopedLogCapture capture;
    RigPlayer player(nullptr);
    EXPECT_TRUE(capture.Contains("no rig data"));
    EXPECT_FALSE(player.SetAnimation(0, "idle", true));
    player.Update(1);
    DrawList list;
    player.Draw(list, {}, 0, 0);
    EXPECT_TRUE(list.Shapes().empty());
}

}  // namespace
}  // namespace engine

/*
 * Checks the easing curves against a table of values worked out by hand, with one point for each
 * curve. The same table drives the tests of coverage, of the exact end points and of the symmetry
 * of the InOut curves, so a new curve needs a row there before the coverage test passes. The tests
 * for clamping and names do not use the table: they cast the numbers from 0 to kEaseCount - 1 to
 * Ease, which relies on the enum's values being consecutive from zero.
 */
#include "engine/easing/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace engine {
namespace {

struct MidCase {
    Ease ease;
    float t;
    float expected;  // worked by hand from the closed forms
};

// Values at t = 0.5 for the In and Out curves and t = 0.25 for InOut (0.5 is always 0.5 there).
constexpr MidCase kMidCases[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},  // 2 t^2
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  // 4 t^3
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},  // 8 t^4
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},   // 16 t^5
    {Ease::InExpo, 0.5f, 0.03125f},         // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875f},        // 1 - 2^-5
    {Ease::InOutExpo, 0.25f, 0.015625f},    // 2^-5 / 2
    {Ease::InCirc, 0.5f, 0.13397460f},      // 1 - sqrt(0.75)
    {Ease::OutCirc, 0.5f, 0.86602540f},     // sqrt(0.75)
    {Ease::InOutCirc, 0.25f, 0.06698730f},  // (1 - sqrt(0.75)) / 2
    {Ease::InBack, 0.5f, -0.0876975f},      // 2.70158 / 8 - 1.70158 / 4
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},     // c = 2.5949095: 0.25 (0.5 (c + 1) - c) / 2
    {Ease::InElastic, 0.5f, -0.015625f},       // -2^-5 sin(-0.575 * 2pi / 0.3) = -2^-5 / 2
    {Ease::OutElastic, 0.5f, 1.015625f},       // 2^-5 sin(0.425 * 2pi / 0.3) + 1
    {Ease::InOutElastic, 0.25f, 0.01196944f},  // 2^-5 sin(50 deg) / 2, period 0.45
    {Ease::InBounce, 0.5f, 0.234375f},         // 1 - OutBounce(0.5)
    {Ease::OutBounce, 0.5f, 0.765625f},        // 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
    {Ease::InOutBounce, 0.25f, 0.1171875f},    // (1 - OutBounce(0.5)) / 2
};

TEST(Ease, TableCoversEveryCurveOnce) {
    std::set<Ease> seen;
    for (const auto& c : kMidCases) seen.insert(c.ease);
    // The set counts distinct curves, so a curve without a row makes it smaller than kEaseCount.
    EXPECT_EQ(static_cast<int>(seen.size()), kEaseCount);
}

TEST(Ease, EndPointsAreExactAndMidValuesMatchTheFormulas) {
    for (const auto& c : kMidCases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        // Exact equality, not nearness, at both ends. InExpo shows why this matters: its formula
        // 2^(10t - 10) gives about 0.001 at t = 0, so the ends cannot be left to the formula
        // alone.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(Ease, InOutCurvesPassThroughHalfAndMirrorTheSecondHalf) {
    for (const auto& c : kMidCases) {
        if (!EaseName(c.ease).starts_with("InOut")) continue;
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), 0.5f, 1e-6f);
        // The table holds t = 0.25 for these curves, so this looks at 0.75. For InOutQuad the
        // value there has to be 1 - 0.125 = 0.875.
        EXPECT_NEAR(Evaluate(c.ease, 1 - c.t), 1 - c.expected, 2e-6f);
    }
}

TEST(Ease, OutOfRangeInputIsClampedToTheEnds) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // NaN compares false with every bound, so a clamp written with plain comparisons can let
        // it through. The expected answer is the start of the curve.
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("InOutBounce"), Ease::InOutBounce);
    // Names have to match exactly: other case, a trailing space, an extra prefix or only the
    // beginning of a name gives no curve.
    for (const char* bad : {"", "outquad", "OutQuad ", "EaseOutQuad", "InOut"})
        EXPECT_FALSE(EaseFromName(bad).has_value()) << '"' << bad << '"';
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine

/*
 * Splits tagged strings into coloured runs and compares text and colour run by run, then checks
 * that stripping removes well-formed tags and leaves malformed ones in place.
 */
#include "engine/render/color_tags.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct TagCase {
    const char* text;
    std::vector<std::pair<std::string, uint32_t>> runs;  // text, 0xRRGGBB
};

TEST(SplitColorTags, ColoursTheTextAfterEachTagAndKeepsMalformedTagsAsText) {
    // The half alpha shows that a tag replaces the red, green and blue of the base colour but
    // keeps its alpha.
    const Color base = Color::FromHex(0xFFFFFF, 0.5f);
    const TagCase cases[] = {
        {"plain", {{"plain", 0xFFFFFF}}},
        {"Gold: <#FFC83D>120", {{"Gold: ", 0xFFFFFF}, {"120", 0xFFC83D}}},
        {"<#ff0000>a<#00FF00>b", {{"a", 0xFF0000}, {"b", 0x00FF00}}},
        {"x<#FF0000><#0000FF>y", {{"x", 0xFFFFFF}, {"y", 0x0000FF}}},
        {"tail<#FF0000>", {{"tail", 0xFFFFFF}}},
        {"<#12>a", {{"<#12>a", 0xFFFFFF}}},
        {"<#GG0000>a", {{"<#GG0000>a", 0xFFFFFF}}},
        {"1 < 2 <b>", {{"1 < 2 <b>", 0xFFFFFF}}},
        {"<#FF0000", {{"<#FF0000", 0xFFFFFF}}},
        {"", {}},
    };
    for (const TagCase& c : cases) {
        const std::vector<ColoredRun> runs = SplitColorTags(c.text, base);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        // A tag with no text after it adds no run.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].color, Color::FromHex(c.runs[i].second, 0.5f)) << c.text;
        }
    }
    EXPECT_EQ(StripColorTags("a<#FFC83D>b<#12>c"), "ab<#12>c");
}

}  // namespace
}  // namespace engine

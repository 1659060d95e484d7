/*
 * Runs ParseInt and ParseReal over the same texts, since a text can be a valid real without being
 * a valid int. Both return whether the whole text was a number and write the result through a
 * reference.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/row_reader.h"

namespace game {
namespace {

TEST(ParseNumbers, AcceptsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        bool intOk;
        int intValue;
        bool realOk;
        double realValue;
    };
    // Blanks around a number are accepted but not inside it. 99999999999 exceeds the largest
    // 32-bit int, 2147483647, so it parses as a real and not as an int.
    const Case cases[] = {
        {"12", true, 12, true, 12},
        {"-7", true, -7, true, -7},
        {"+7", true, 7, true, 7},
        {" 3\t", true, 3, true, 3},
        {"2.5", false, 0, true, 2.5},
        {"0.05", false, 0, true, 0.05},
        {"1e3", false, 0, true, 1000},
        {"2,5", false, 0, false, 0},  // a comma is never a decimal mark
        {"", false, 0, false, 0},
        {"  ", false, 0, false, 0},
        {"12a", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"+-1", false, 0, false, 0},
        {"--1", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"99999999999", false, 0, true, 99999999999.0},  // too big for an int
    };
    for (const Case& c : cases) {
        int i = -1;
        double d = -1;
        EXPECT_EQ(ParseInt(c.text, i), c.intOk) << '"' << c.text << '"';
        if (c.intOk) {
            EXPECT_EQ(i, c.intValue) << c.text;
        }
        EXPECT_EQ(ParseReal(c.text, d), c.realOk) << '"' << c.text << '"';
        if (c.realOk) {
            EXPECT_DOUBLE_EQ(d, c.realValue) << c.text;
        }
    }
}

// Callers can preset a default and keep it when the parse fails.
TEST(ParseNumbers, FailedParseLeavesTheTargetAlone) {
    int i = 42;
    double d = 4.2;
    EXPECT_FALSE(ParseInt("x", i));
    EXPECT_FALSE(ParseReal("x", d));
    EXPECT_EQ(i, 42);
    EXPECT_EQ(d, 4.2);
}

}  // namespace
}  // namespace game

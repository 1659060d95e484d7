/*
 * Runs ParseLane over small tables of lane texts for both outcomes. A good text gives its entries
 * in text order and leaves the error string empty. One bad entry gives no entries at all, plus a
 * message that goes to the error string or, when none is passed, to the log.
 */
#include "game/data/lane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace game {
namespace {

TEST(ParseLane, ReadsEntriesInSpawnOrder) {
    struct Case {
        const char* text;
        std::vector<LaneEntry> expected;
    };
    // "B4_15;2_3" splits at ";", a leading "B" sets the boss flag, and the numbers around "_" are
    // kind and level, giving {true, 4, 15} and {false, 2, 3}. Repeated entries are kept.
    const Case cases[] = {
        {"", {}},
        {"0_1", {{false, 0, 1}}},
        {"B4_15;2_3", {{true, 4, 15}, {false, 2, 3}}},
        {"9_200;B9_200;12_7", {{false, 9, 200}, {true, 9, 200}, {false, 12, 7}}},
        {"1_1;1_1;1_1;1_1", {{false, 1, 1}, {false, 1, 1}, {false, 1, 1}, {false, 1, 1}}},
        {"3_0", {{false, 3, 0}}},  // syntactically fine; the completeness check rejects level 0
    };
    for (const Case& c : cases) {
        // Starts non-empty to show that a successful parse clears the string.
        std::string error = "stale";
        EXPECT_EQ(ParseLane(c.text, &error), c.expected) << c.text;
        EXPECT_EQ(error, "") << c.text;
    }
}

TEST(ParseLane, MalformedEntryGivesNoEntriesAndSaysWhich) {
    struct Case {
        const char* text;
        const char* fault;  // must appear in the message
    };
    // The split is at the first "_", so "4_1_2" has level "1_2", and one "B" at most is taken off,
    // so "BB4_15" leaves kind "B4".
    const Case cases[] = {
        {"4-15", "entry 1 \"4-15\" has no \"_\""},
        {"1_2;;3_4", "entry 2 \"\" is empty"},
        {"1_2;", "entry 2 \"\" is empty"},
        {";1_2", "entry 1 \"\" is empty"},
        {"b4_15", "entry 1 \"b4_15\" has kind \"b4\""},
        {"BB4_15", "has kind \"B4\""},
        {"_5", "has kind \"\""},
        {"4_", "has level \"\""},
        {"1_2;3_x", "entry 2 \"3_x\" has level \"x\""},
        {"4_1_2", "has level \"1_2\""},
        {" 4_15", "has kind \" 4\""},
        {"4_15 ", "has level \"15 \""},
        {"-1_3", "has kind \"-1\""},
        {"4_99999999999", "has level \"99999999999\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(ParseLane(c.text, &error).empty()) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.text), std::string::npos) << "the message quotes the lane";
    }
}

TEST(ParseLane, WithoutAnErrorTargetTheFaultIsLogged) {
    engine::log::ScopedLogCapture log;
    EXPECT_TRUE(ParseLane("1_2;x").empty());
    EXPECT_EQ(log.Count("entry 2 \"x\""), 1);
}

}  // namespace
}  // namespace game

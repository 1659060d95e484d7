/*
 * Runs ParseCommandLine on argument lists that leave out the program name and checks what comes
 * back. A good list gives ok() and filled-in options, with value options taking the next argument
 * and switches standing alone. A bad list gives a message in error that names the option
 * concerned.
 */
#include "game/app/command_line.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CommandLine, GoodOptions) {
    auto r = ParseCommandLine({"--data-dir", "/tmp/x", "--level", "7", "--headless", "--frames",
                               "30", "--screenshot", "out.png", "--mute", "--dev"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.level, 7);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_TRUE(r.options.headless && r.options.mute && r.options.dev);
}

TEST(CommandLine, ALevelFileStandsInForLevelOneUnlessALevelIsGiven) {
    // With only a level file the level comes out as 1; in the second call the explicit 12 wins and
    // the file is still kept.
    EXPECT_EQ(ParseCommandLine({"--level-file", "a.json"}).options.level, 1);
    auto r = ParseCommandLine({"--level-file", "a.json", "--level", "12"});
    EXPECT_EQ(r.options.level, 12);
    EXPECT_EQ(r.options.levelFile, "a.json");
}

TEST(CommandLine, BadInputGivesOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An option followed by another option counts as having no value, so "--mute" is not taken as
    // a folder name. Zero and "12x" are both refused, since a number must be whole and at least 1.
    for (const Case& c : std::vector<Case>{
             {{"--fly"}, "unknown option '--fly' (try --help)"},
             {{"--level"}, "--level needs a number"},
             {{"--level", "0"}, "--level needs a whole number of at least 1, not '0'"},
             {{"--frames", "12x"}, "--frames needs a whole number of at least 1, not '12x'"},
             {{"--data-dir", "--mute"}, "--data-dir needs a folder"},
             {{"--screenshot"}, "--screenshot needs a file name"},
             {{"--level-file"}, "--level-file needs a file name"},
         }) {
        auto r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace game

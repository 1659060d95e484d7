/*
 * Tests the CSV reader in its two forms: rows, each a map from column name to cell plus a file
 * line number, and columns, each a name with its list of cells. Text cases pin down the grammar,
 * and the line splitter is compared with a regular expression that serves as the reference. The
 * file tests then read through a temporary folder and check that names which cannot be used give
 * an empty result and a log entry.
 */
#include "game/data/csv_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace game {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Leaves out the line numbers so that the grammar cases compare cells only; the numbers have a
// test of their own.
std::vector<Values> ValuesOf(const CSVReader::Rows& rows) {
    std::vector<Values> out;
    for (const auto& row : rows) out.push_back(row.values);
    return out;
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Values> expected;
};

class CSVReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CSVReadTest, GivesTheExpectedRows) {
    EXPECT_EQ(ValuesOf(CSVReader::Read(GetParam().text)), GetParam().expected);
}

// A cell that is absent differs from one that is empty: "1,2" under A,B,C has no C entry at all,
// while "1," under A,B has B as empty text. The case names become part of the test names, so they
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Grammar, CSVReadTest,
    ::testing::Values(
        ReadCase{"FinalLineBreakAddsNoRow",
                 "A,B\n1,2\n3,4\n",
                 {{{"A", "1"}, {"B", "2"}}, {{"A", "3"}, {"B", "4"}}}},
        ReadCase{"MixedLineBreaks",
                 "A,B\r\n1,2\n3,4\r5,6\n\r7,8",
                 {{{"A", "1"}, {"B", "2"}},
                  {{"A", "3"}, {"B", "4"}},
                  {{"A", "5"}, {"B", "6"}},
                  {{"A", "7"}, {"B", "8"}}}},
        ReadCase{"QuotesStrippedSpacesKept",
                 "A,B,C\n\"12\", x,\"\"q\"\"\n",
                 {{{"A", "12"}, {"B", " x"}, {"C", "q"}}}},
        ReadCase{
            "BarBecomesCommaInDataOnly", "A|B,C\na|b,\"x|\"\n", {{{"A|B", "a,b"}, {"C", "x,"}}}},
        ReadCase{"LineStartingWithCommaSkipped", "A,B\n,1\n\n2,3\n,\n", {{{"A", "2"}, {"B", "3"}}}},
        ReadCase{"ExtraCellsDropped", "A,B\n1,2,3,4\n", {{{"A", "1"}, {"B", "2"}}}},
        ReadCase{"ShortLineLacksTrailingColumns", "A,B,C\n1,2\n", {{{"A", "1"}, {"B", "2"}}}},
        ReadCase{"EmptyTrailingCellIsKept", "A,B\n1,\n", {{{"A", "1"}, {"B", ""}}}},
        ReadCase{"LaterSameNameOverwrites", "A,A\n1,2\n", {{{"A", "2"}}}},
        ReadCase{"HeaderNamesUsedAsWritten", " A,\"B\"\n1,2\n", {{{" A", "1"}, {"\"B\"", "2"}}}},
        ReadCase{"HeaderAloneGivesNoRows", "A,B", {}},
        ReadCase{"HeaderAndBreakGiveNoRows", "A,B\r\n", {}},
        ReadCase{"EmptyTextGivesNoRows", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CSVReader, RowsRememberTheirFileLine) {
    // Skipped lines still count, and LF CR is a single break.
    const auto rows = CSVReader::Read("A\n\n1\n\r2\r\n,x\n3");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[2].line, 6);
}

// The hand-written splitter must cut exactly where a split on LINE_SPLIT_RE cuts (leftmost
// break first, two-character forms before single ones, trailing empty piece kept).
std::vector<std::string> RegexSplit(const std::string& text) {
    const std::regex re{std::string(CSVReader::LINE_SPLIT_RE)};
    std::vector<std::string> pieces;
    auto begin = text.cbegin();
    std::smatch match;
    while (std::regex_search(begin, text.cend(), match, re)) {
        pieces.emplace_back(begin, match[0].first);
        // The next search starts after the whole break, so the second character of a two-character
        // break is not matched again.
        begin = match[0].second;
    }
    // Added even when empty: "x\r" gives "x" and an empty piece, and empty text gives one empty
    // piece.
    pieces.emplace_back(begin, text.cend());
    return pieces;
}

TEST(CSVReader, LineSplitMatchesTheRegularExpression) {
    // The runs of three or more break characters matter most, as they can be paired in more than
    // one way: "\n\r\n" must be cut as LF CR and then LF.
    for (const std::string text :
         {"", "a", "\n", "a\r\nb", "a\n\rb", "a\r\rb", "a\n\nb", "a\r\n\r\nb", "a\n\r\nb",
          "a\r\n\rb", "\r\n\n\r\r\n", "x\r", "\n\r\n\r"}) {
        std::vector<std::string> mine;
        for (auto piece : CSVReader::SplitLines(text)) mine.emplace_back(piece);
        EXPECT_EQ(mine, RegexSplit(text)) << ::testing::PrintToString(text);
    }
}

TEST(CSVReader, ColumnFormKeepsEmptyLinesAndSharesDuplicateNames) {
    const auto columns = CSVReader::ReadPro("A,B,A\n1,\"x|y\",2\n\n3,4\n");
    // Both A columns feed one list, in reading order: 1 and 2 from the first line, an empty cell
    // from the blank line, 3, and an empty cell after the final break. B gets nothing from the
    // short lines, so the lists differ in length and an index does not stand for a row.
    const CSVReader::Columns expected = {{"A", {"1", "2", "", "3", ""}}, {"B", {"x,y", "4"}}};
    EXPECT_EQ(columns, expected);
    // A header without data gives no columns at all, not columns with empty lists.
    EXPECT_TRUE(CSVReader::ReadPro("A,B").empty());
}

TEST(CSVReader, ColumnFormDropsAnUnnamedColumnAndSaysSo) {
    engine::log::ScopedLogCapture log;
    const auto columns = CSVReader::ReadPro("A,,C\n1,2,3", "odd.csv");
    const CSVReader::Columns expected = {{"A", {"1"}}, {"C", {"3"}}};
    EXPECT_EQ(columns, expected);
    EXPECT_TRUE(log.Contains("odd.csv")) << "the log should name the file";
    // Columns are counted from 1 in the message. The cell "2" under the empty name is dropped, and
    // C still gets "3".
    EXPECT_TRUE(log.Contains("column 2"));
}

class CSVReaderFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder name, which keeps the tests of this fixture out of
        // each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("latch_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "data");
        // Binary mode keeps the CR LF as written on every platform. The temporary stream closes at
        // the end of the statement, so the file is complete before a test reads it.
        std::ofstream(dir_ / "data" / "t.csv", std::ios::binary) << "A,B\r\n1,2\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(CSVReaderFileTest, ReadsBothFormsByPath) {
    EXPECT_EQ(ValuesOf(CSVReader::ReadFile(dir_, "data/t.csv")),
              (std::vector<Values>{{{"A", "1"}, {"B", "2"}}}));
    // The final line break adds an empty cell to A here, though it adds no row in the row form.
    const CSVReader::Columns expected = {{"A", {"1", ""}}, {"B", {"2"}}};
    EXPECT_EQ(CSVReader::ReadProFile(dir_, "data/t.csv"), expected);
}

TEST_F(CSVReaderFileTest, MissingOrEscapingNamesAreLoggedAndEmpty) {
    // The names are a file that does not exist, two paths that climb out of the folder, an
    // absolute path and an empty name.
    for (const char* name :
         {"data/none.csv", "../t.csv", "data/../../t.csv", "/etc/hostname", ""}) {
        engine::log::ScopedLogCapture log;
        EXPECT_TRUE(CSVReader::ReadFile(dir_, name).empty()) << name;
        EXPECT_TRUE(CSVReader::ReadProFile(dir_, name).empty()) << name;
        // Two reads, two log lines; the capture is made anew for each name, so earlier entries do
        // not count.
        EXPECT_EQ(log.Lines().size(), 2u) << name;
    }
}

}  // namespace
}  // namespace game

#pragma once
// The difficulty curve of the levels, read off each level's search (search.h):
//   - the actions of its shortest win;
//   - how many distinct winning orders it has (the pieces acted on, in order, waits aside);
//   - the share of first actions that are a wrong first idea: no win starts with them, so
//     they end in a loss or a dead end whatever follows.
// A first action is a kind of action on a piece ("tap Pin2", "hold Button"); holds of several
// lengths or drags of several stops on one piece are one idea.
//
// The targets the levels keep (CurveProblems), checked after every build:
//   - levels 1 to 10 are gentle: a first idea is wrong at most half the time;
//   - from level 40 on, at least two thirds of the levels have it wrong half the time or more;
//   - from level 31 on, no level is won by its first action alone.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/solver/search.h"

namespace solver {

struct LevelCurve {
    int level = 0;
    int shortestWin = 0;    // actions; 0 when the search found no win
    int winningOrders = 0;  // distinct orders of (kind, piece) among the wins
    int firstActions = 0;   // distinct first actions the search tried
    int firstWrong = 0;     // of those, the ones no win starts with
    bool sampled = false;   // the search's budget was reached: counts from a sample

    double FirstWrongShare() const {
        return firstActions > 0 ? static_cast<double>(firstWrong) / firstActions : 0;
    }
};

LevelCurve CurveOf(const SearchResult& search);

// What breaks the targets above, one line per fault naming the level(s); empty when met.
std::vector<std::string> CurveProblems(const std::vector<LevelCurve>& curve);

// The table as Markdown, one row per level.
std::string CurveTable(const std::vector<LevelCurve>& curve);

// Puts `section` between the generated section's marker lines of the Markdown file `path`
// (appended with its markers when the file has none). False, logged, when it cannot.
bool WriteGeneratedSection(const std::filesystem::path& path, const std::string& section);

// The curve as a PNG: per level a bar of the first-idea-wrong share (the 50 % line drawn
// across) and a dot at the shortest win's actions. False, logged, when it cannot be written.
bool DrawCurvePng(const std::vector<LevelCurve>& curve, const std::filesystem::path& path);

}  // namespace solver

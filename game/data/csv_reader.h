#pragma once
// CSVReader turns the text of one of the game's comma-separated data files into rows of named
// text values. The grammar is deliberately small: no quoting, no escaping of the separator, no
// comments and no trimming of white space. A literal comma inside a value is written as "|".
//
// Lines break at CR LF, LF CR, LF or CR (the two-character forms are tried first). Line 0 is the
// header; its cells are the column names, used exactly as written. Every later line is split
// on ","; a line whose first cell is empty (an empty line, or one that begins with a comma) is
// skipped. Each data cell loses every leading and trailing double quote, then every "|" becomes
// ",". Cells beyond the last column name are dropped; a line with fewer cells than the header
// gives a row without the trailing columns (the table loaders reject such rows).

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One data line of a CSV file: its values by column name, and where it came from so that a
// loader can name the line of a bad value.
struct CSVRow {
    int line = 0;  // 1-based line in the file (the header is line 1)
    std::map<std::string, std::string, std::less<>> values;

    // The value of `column`, or null when the row has no such column.
    const std::string* Find(std::string_view column) const;
};

class CSVReader {
  public:
    // The line-break rule, written as a regular expression (CR LF | LF CR | LF | CR). The reader
    // applies it with a hand-written splitter that gives the same pieces.
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    // The cell separator, a plain comma.
    static constexpr std::string_view SPLIT_RE = ",";
    // Stripped from both ends of every data cell.
    static constexpr char TRIM_CHARS = '"';
    // Stands for a comma inside a data cell.
    static constexpr std::string_view comma = "|";

    using Rows = std::vector<CSVRow>;
    using Columns = std::map<std::string, std::vector<std::string>, std::less<>>;

    // Row form: one row per data line, in file order. At most one line (a header alone, or
    // nothing) gives no rows.
    static Rows Read(std::string_view text);

    // Column form: each named column's cells in file order. Empty lines are not skipped here;
    // they add an empty cell to the first column. A column with an empty name has no list; its
    // cells are dropped and the fault is logged once, naming `source`.
    static Columns ReadPro(std::string_view text, std::string_view source = "<text>");

    // By-path forms: read `fileName` (a path relative to `assetsDir`, e.g. "data/hero.csv") and
    // parse it as above. A missing or unreadable file, or a name that leaves `assetsDir`, is
    // logged with its path and gives an empty result.
    static Rows ReadFile(const std::filesystem::path& assetsDir, std::string_view fileName);
    static Columns ReadProFile(const std::filesystem::path& assetsDir, std::string_view fileName);

    // The building blocks, exposed for the loaders and tests.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);
    static std::string CleanCell(std::string_view cell);
};

// Reads a whole text file. Logs the path and returns false when it cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::string& out);

}  // namespace game

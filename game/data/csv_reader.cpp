/*
 * Turns delimited text into tables in two shapes: Read gives one map per row, ReadPro one list of
 * cells per column. Both cut the text into lines and the lines into cells as views of the caller's
 * text, and copy only when a cell is cleaned, so the text must outlive the parsing but not the
 * result. The first line supplies the column names, which are used exactly as written, without
 * cleaning. The file variants check the name, load the whole file and return an empty table if
 * either step fails.
 */
#include "game/data/csv_reader.h"

#include <fstream>
#include <sstream>

#include "engine/log/log.h"

namespace game {

// Null means the row had no cell for the column; a cell that is present but empty gives a pointer
// to empty text.
const std::string* CSVRow::Find(std::string_view column) const {
    auto it = values.find(column);
    return it == values.end() ? nullptr : &it->second;
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    // Same pieces as splitting on LINE_SPLIT_RE: the leftmost break wins, and at one position
    // the two-character forms are tried before the single characters. A trailing break leaves
    // an empty last line, as a regular-expression split does.
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        const bool pair = i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') ||
                                                  (c == '\n' && text[i + 1] == '\r'));
        // A pair counts as one break, so "a\r\n\r\nb" gives "a", "" and "b", with no extra empty
        // lines.
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    for (;;) {
        const size_t at = line.find(SPLIT_RE, start);
        if (at == std::string_view::npos) break;
        cells.push_back(line.substr(start, at - start));
        start = at + SPLIT_RE.size();
    }
    // The rest after the last separator is always added, so even an empty line gives one empty
    // cell.
    cells.push_back(line.substr(start));
    return cells;
}

// Trimming comes first and touches only the ends; then each comma placeholder inside the cell
// becomes a real comma, which lets a cell hold one without being split.
std::string CSVReader::CleanCell(std::string_view cell) {
    while (!cell.empty() && cell.front() == TRIM_CHARS) cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == TRIM_CHARS) cell.remove_suffix(1);
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size();) {
        if (cell.compare(i, comma.size(), comma) == 0) {
            out += ',';
            i += comma.size();
        } else {
            out += cell[i++];
        }
    }
    return out;
}

CSVReader::Rows CSVReader::Read(std::string_view text) {
    Rows rows;
    const auto lines = SplitLines(text);
    // A header alone holds no data.
    if (lines.size() <= 1) return rows;
    const auto header = SplitCells(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto cells = SplitCells(lines[i]);
        // Blank lines and rows with an empty first cell are dropped. The test sees the raw cell,
        // before trimming.
        if (cells.empty() || cells[0].empty()) continue;
        CSVRow row;
        row.line = static_cast<int>(i) + 1;
        // The shorter side sets the limit: surplus cells are ignored and missing ones leave no
        // entry. If a column name repeats, the later cell wins.
        for (size_t j = 0; j < header.size() && j < cells.size(); ++j)
            row.values.insert_or_assign(std::string(header[j]), CleanCell(cells[j]));
        rows.push_back(std::move(row));
    }
    return rows;
}

CSVReader::Columns CSVReader::ReadPro(std::string_view text, std::string_view source) {
    Columns columns;
    const auto lines = SplitLines(text);
    if (lines.size() <= 1) return columns;
    const auto header = SplitCells(lines[0]);
    for (size_t j = 0; j < header.size(); ++j) {
        if (header[j].empty()) {
            engine::log::Error("{}: header column {} has no name; its cells are ignored", source,
                               j + 1);
            continue;
        }
        // Columns are created before any data is read, so one without cells still appears as an
        // empty list. A repeated name shares one list, which then receives the cells of both
        // columns in order.
        columns.try_emplace(std::string(header[j]));
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto cells = SplitCells(lines[i]);
        for (size_t j = 0; j < header.size() && j < cells.size(); ++j) {
            auto it = columns.find(header[j]);
            if (it != columns.end()) it->second.push_back(CleanCell(cells[j]));
        }
    }
    return columns;
}

bool ReadTextFile(const std::filesystem::path& path, std::string& out) {
    // Binary mode keeps the line breaks as stored, leaving them to SplitLines.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log::Error("{}: cannot open file", path.string());
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        engine::log::Error("{}: read failed", path.string());
        return false;
    }
    out = std::move(buffer).str();
    return true;
}

namespace {

// Resolves an asset name below `assetsDir`, refusing absolute names and ".." steps so a data
// name can never reach outside the game's assets.
bool AssetPath(const std::filesystem::path& assetsDir, std::string_view fileName,
               std::filesystem::path& out) {
    const std::filesystem::path relative(fileName);
    // A root name is tested separately because a Windows name such as "C:x" is not absolute, yet
    // joining it could replace the assets directory.
    bool escapes = fileName.empty() || relative.is_absolute() || relative.has_root_name();
    for (const auto& part : relative)
        if (part == "..") escapes = true;
    if (escapes) {
        engine::log::Error("CSV asset name \"{}\" is not a path inside {}", fileName,
                           assetsDir.string());
        return false;
    }
    out = assetsDir / relative;
    return true;
}

}  // namespace

CSVReader::Rows CSVReader::ReadFile(const std::filesystem::path& assetsDir,
                                    std::string_view fileName) {
    std::filesystem::path path;
    std::string text;
    if (!AssetPath(assetsDir, fileName, path) || !ReadTextFile(path, text)) return {};
    return Read(text);
}

CSVReader::Columns CSVReader::ReadProFile(const std::filesystem::path& assetsDir,
                                          std::string_view fileName) {
    std::filesystem::path path;
    std::string text;
    if (!AssetPath(assetsDir, fileName, path) || !ReadTextFile(path, text)) return {};
    return ReadPro(text, path.string());
}

}  // namespace game

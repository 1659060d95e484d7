/*
 * Converts CSV cells to numbers and text, and remembers what went wrong in a row. ParseInt and
 * ParseReal accept a cell only if all of it, apart from outer blanks and one plus sign, is a
 * number. The RowReader methods fetch a cell through Cell and record the column and reason when
 * that fails.
 */
#include "game/data/row_reader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace game {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// from_chars takes a minus sign but not a plus sign; the data may carry either.
std::string_view DropPlus(std::string_view text) {
    // A second sign keeps the plus in place, so "+-5" is still refused rather than read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

}  // namespace

bool ParseInt(std::string_view text, int& out) {
    text = DropPlus(TrimBlanks(text));
    if (text.empty()) return false;
    // Parsed into a local, so `out` changes only on success.
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking the end pointer refuses trailing characters: for "12.5" parsing stops at the dot,
    // and the cell is not taken as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseReal(std::string_view text, double& out) {
    text = DropPlus(TrimBlanks(text));
    if (text.empty()) return false;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the finite test turns away. Exponent forms such
    // as "1e3" are accepted.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

const std::string* RowReader::Cell(std::string_view column) {
    // Once a fault is recorded, later reads do nothing, so the first fault is the one reported.
    if (!Ok()) return nullptr;
    const std::string* cell = row_.Find(column);
    if (!cell) {
        column_ = column;
        reason_ = "is missing";
    }
    return cell;
}

void RowReader::Int(std::string_view column, int& out) {
    const std::string* cell = Cell(column);
    // A null cell means Cell has already dealt with the fault, so its reason must not be
    // overwritten here.
    if (cell && !ParseInt(*cell, out)) {
        column_ = column;
        reason_ = fmt::format("\"{}\" is not a whole number", *cell);
    }
}

void RowReader::Real(std::string_view column, double& out) {
    const std::string* cell = Cell(column);
    if (cell && !ParseReal(*cell, out)) {
        column_ = column;
        reason_ = fmt::format("\"{}\" is not a decimal number", *cell);
    }
}

void RowReader::Text(std::string_view column, std::string& out) {
    // Only a missing column is a fault for text; an empty cell is copied as it is.
    if (const std::string* cell = Cell(column)) out = *cell;
}

}  // namespace game

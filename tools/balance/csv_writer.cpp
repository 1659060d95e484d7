/*
 * Formats numbers as short decimal text and gathers table lines in one growing string. The
 * constructor writes the header and fixes the column count; Row then appends one line at a time,
 * and only after its checks have passed, so a refused row leaves the text unchanged.
 */
#include "tools/balance/csv_writer.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace tools::balance {

std::string Number(double value, int decimals) {
    if (!std::isfinite(value)) throw std::invalid_argument("balance value is not finite");
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // Zeros are trimmed only behind a decimal point: 500 at 0 places stays "500", 2.20 becomes
    // "2.2", and 3.00 loses its point as well.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A small negative value such as -0.001 at 2 places prints as "-0.00", which the trimming
    // turns into "-0".
    if (text == "-0") text = "0";
    return text;
}

CsvWriter::CsvWriter(std::initializer_list<std::string_view> header) : columns_(header.size()) {
    bool first = true;
    for (std::string_view cell : header) {
        if (!first) text_ += ',';
        text_ += cell;
        first = false;
    }
    text_ += '\n';
}

void CsvWriter::Row(std::initializer_list<std::string> cells) {
    if (cells.size() != columns_) throw std::invalid_argument("row does not match the header");
    // The reader skips a line whose first cell is empty, so such a row would vanish.
    if (cells.begin()->empty()) throw std::invalid_argument("row has an empty first cell");
    for (const std::string& cell : cells)
        if (cell.find_first_of(",\r\n\"") != std::string::npos)
            throw std::invalid_argument("cell \"" + cell + "\" breaks the CSV grammar");
    std::string line;
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first) line += ',';
        line += cell;
        first = false;
    }
    text_ += line;
    text_ += '\n';
}

}  // namespace tools::balance

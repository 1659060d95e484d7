#pragma once
// Builds the text of one data table in the CSV grammar the game reads: a header line, one line
// per row, LF line ends, every cell present (empty cells keep their commas).

#include <initializer_list>
#include <string>
#include <string_view>

namespace tools::balance {

// A number in plain decimal form with at most `decimals` places and no trailing zeros
// ("2.2", "500", "0.05"), the same on every machine and locale.
std::string Number(double value, int decimals);

class CsvWriter {
  public:
    explicit CsvWriter(std::initializer_list<std::string_view> header);
    void Row(std::initializer_list<std::string> cells);
    const std::string& Text() const { return text_; }

  private:
    size_t columns_;
    std::string text_;
};

}  // namespace tools::balance

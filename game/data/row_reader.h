#pragma once
// Typed reading of the cells of one CSV row, for the table loaders. Numbers are parsed without
// the C locale (a point is always the decimal mark), and the first fault is kept so the loader
// can report the line and the column.

#include <string>
#include <string_view>

#include "game/data/csv_reader.h"

namespace game {

// A decimal integer with an optional sign; spaces or tabs around it are allowed. False when
// the text is empty, has anything else in it, or does not fit an int.
bool ParseInt(std::string_view text, int& out);

// A finite decimal number with a point as decimal mark (an exponent is accepted), optional
// sign, spaces or tabs around it allowed. False for anything else.
bool ParseReal(std::string_view text, double& out);

class RowReader {
  public:
    explicit RowReader(const CSVRow& row) : row_(row) {}

    // Each reads one column into `out`. After the first fault the others do nothing, so a
    // record is read with a run of calls and one check of Ok() at the end.
    void Int(std::string_view column, int& out);
    void Real(std::string_view column, double& out);
    void Text(std::string_view column, std::string& out);

    bool Ok() const { return column_.empty(); }
    // The column of the first fault and what was wrong with it.
    const std::string& FaultColumn() const { return column_; }
    const std::string& FaultReason() const { return reason_; }

  private:
    const std::string* Cell(std::string_view column);

    const CSVRow& row_;
    std::string column_;
    std::string reason_;
};

}  // namespace game

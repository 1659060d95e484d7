// The CSV reader, in both its row and column forms.

#include "fuzz/fuzz_input.h"
#include "game/data/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    game::CSVReader::Rows rows = game::CSVReader::Read(text);
    for (const game::CSVRow& row : rows)
        if (row.line < 2) __builtin_trap();  // the header is line 1, data comes after
    game::CSVReader::ReadPro(text, "fuzz");
    return 0;
}

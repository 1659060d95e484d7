// The scenario script parser: any text parses into steps or into errors, never a crash.

#include "fuzz/fuzz_input.h"
#include "game/scenario/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::ParsedScript script = game::ParseScript(fuzz::AsText(data, size), "fuzz.txt");
    // A bad line is reported with its place, "fuzz.txt:N: ...".
    for (const std::string& error : script.errors)
        if (error.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    return 0;
}

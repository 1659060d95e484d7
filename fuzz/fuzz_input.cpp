/*
 * Gives fuzz targets a per-process scratch folder and writes their input files there.
 */
#include "fuzz/fuzz_input.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace fuzz {

std::filesystem::path ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("latch-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::filesystem::path WriteScratch(const char* name, std::string_view bytes) {
    auto path = ScratchDir() / name;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    return path;
}

}  // namespace fuzz

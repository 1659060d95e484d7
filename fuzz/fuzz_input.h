#pragma once
// Shared by the fuzz targets: the libFuzzer entry point every target defines, and a scratch
// folder for targets whose loader reads files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, made on first use and kept for the run.
std::filesystem::path ScratchDir();
// Writes `bytes` to `name` in the scratch folder and returns its path.
std::filesystem::path WriteScratch(const char* name, std::string_view bytes);

}  // namespace fuzz

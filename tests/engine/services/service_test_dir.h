/*
 * Builds each path from the process id and a running counter, so parallel test processes and
 * several folders within one process stay apart. Leftovers at that path are cleared before use.
 */
#pragma once
// A fresh folder for one test's files, removed afterwards.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace engine::testing {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static std::atomic<int> serial{0};
        path = std::filesystem::temp_directory_path() /
               ("latch-services-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace engine::testing

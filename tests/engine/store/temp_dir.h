/*
 * Supplies a gtest base class whose SetUp makes a unique directory for File() to build paths in,
 * with helpers that read and write whole files without newline translation.
 */
#pragma once
// A fresh directory per test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::testing {

class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's inside this buffer, so the pattern has to be a mutable string,
        // and dir_ takes it after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "latch-store-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error_code, a failed removal is dropped instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path File(const std::string& name) const { return dir_ / name; }

    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path dir_;
};

}  // namespace engine::testing

#pragma once
// Whole-file reads and writes for the settings tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace settings_test {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace settings_test

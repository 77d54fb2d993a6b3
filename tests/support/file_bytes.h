#pragma once
// Whole-file reads and writes of bytes, for the tests of every folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvd::test {

// The file's bytes; nullopt when it cannot be opened.
std::optional<std::string> TryReadBytes(const std::filesystem::path& path);

// The file's bytes; empty when it cannot be opened.
std::string ReadBytes(const std::filesystem::path& path);

// Writes bytes as the whole file; throws std::runtime_error when it cannot, so that a test
// never goes on from a file it did not set up.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace kvd::test

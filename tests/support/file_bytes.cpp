/*
 * Moves whole files in binary mode, so line ends pass unchanged; ReadBytes builds on TryReadBytes
 * and cannot tell a missing file from an empty one.
 */
#include "tests/support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace kvd::test {

std::optional<std::string> TryReadBytes(const std::filesystem::path& path) {
    // A folder opens as a stream on some systems and reads as nothing.
    std::error_code ec;
    // With ec a missing path gives false instead of throwing, and the open below then fails.
    if (std::filesystem::is_directory(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadBytes(const std::filesystem::path& path) {
    return TryReadBytes(path).value_or(std::string());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write also shows here; the destructor would swallow a late flush error.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace kvd::test

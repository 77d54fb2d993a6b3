#pragma once
// The input of kvd-convert: a file, or standard input, read in pieces.

#include <cstddef>
#include <cstdio>
#include <string>

namespace kvd::cli {

class ByteInput {
public:
    ByteInput() = default;
    ByteInput(const ByteInput&) = delete;
    ByteInput& operator=(const ByteInput&) = delete;
    ~ByteInput();

    // An empty path is standard input. False with the system's reason in error.
    bool Open(const std::string& path, std::FILE* standardInput, std::string& error);
    // Reads up to size bytes; 0 at the end. False with the reason when the read fails.
    bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& error);
    // Whether the input is a regular file, which can be read a second time from its start.
    bool CanReadAgain() const;
    // Goes back to the start for a second reading. False with the reason on failure.
    bool Rewind(std::string& error);

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

} // namespace kvd::cli

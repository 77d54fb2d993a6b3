#pragma once
// The output of kvd-convert: a file that is replaced only once the whole output is written
// (a failed or refused run leaves an existing file as it was), or standard output. Output that
// goes out as it is written (standard output, a device, a FIFO) and may still be refused is held
// in a temporary file in the temporary folder until it is not; memory never holds it.

#include "core/file_io.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kvd::cli {

class ByteOutput {
public:
    ByteOutput() = default;
    ByteOutput(const ByteOutput&) = delete;
    ByteOutput& operator=(const ByteOutput&) = delete;
    ~ByteOutput();

    // Whether output to path goes out as it is written: standard output (an empty path), a
    // device, a FIFO or an open descriptor such as /dev/stdout.
    static bool StreamsTo(const std::string& path);

    // An empty path is standard output. holdBack: keep output that streams back until Commit.
    bool Open(const std::string& path, std::FILE* standardOutput, bool holdBack,
              std::string& error);
    bool Write(std::string_view bytes, std::string& error);
    // Makes the output final: renames the file into place, or sends what was held back.
    bool Commit(std::string& error);
    // Drops everything not yet final; an existing file stays as it was.
    void Abandon();

private:
    bool Send(std::string_view bytes, std::string& error);

    std::optional<kvd::core::AtomicFileWriter> file_; // set when the output is a file
    std::FILE* stdout_ = nullptr;
    std::FILE* held_ = nullptr; // temporary file for held-back standard output
    std::string heldIn_;        // where it lies, for messages
    bool holdBack_ = false;
};

} // namespace kvd::cli

#pragma once
// The UTF-8 export file: the Unicode output of the code stream (UTF-8 characters or numeric
// character references) written byte for byte, followed by CR LF. No byte order mark.

#include "core/group_reader.h"
#include "core/stream_to_unicode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kvd::documents {

// The file's bytes for the whole stream: an empty stream gives CR LF.
std::string Utf8ExportBytes(std::string_view stream, modConvert::UnicodeMode mode);

// The same for a stream fed in pieces of any size; memory beyond the output is constant.
class Utf8Exporter {
public:
    explicit Utf8Exporter(modConvert::UnicodeMode mode) : mode_(mode) {}
    void Append(std::string_view stream, std::string& bytes);
    // Converts the rest, adds the final CR LF and starts over.
    void Finish(std::string& bytes);

private:
    modConvert::UnicodeMode mode_;
    kvd::core::GroupReader reader_;
};

// Writes the export of the stream to path, atomically. On failure returns false; error names
// the file and the reason.
bool WriteUtf8ExportFile(const std::string& path, std::string_view stream,
                         modConvert::UnicodeMode mode, std::string& error);

} // namespace kvd::documents

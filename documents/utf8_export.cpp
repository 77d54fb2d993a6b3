/*
 * Produces the Unicode export of a code stream, whole or in pieces, with a closing CR LF. The
 * piecewise path keeps its place between calls in reader_.
 */
#include "documents/utf8_export.h"

#include "core/stream_to_unicode.h"
#include "core/stream_to_unicode_pieces.h"
#include "documents/file_error.h"

namespace kvd::documents {

std::string Utf8ExportBytes(std::string_view stream, modConvert::UnicodeMode mode) {
    std::string bytes = modConvert::StreamToUnicode(stream, mode);
    bytes += "\r\n";
    return bytes;
}

void Utf8Exporter::Append(std::string_view stream, std::string& bytes) {
    kvd::core::AppendStreamToUnicode(reader_, stream, mode_, bytes);
}

void Utf8Exporter::Finish(std::string& bytes) {
    // Writes out what the reader still holds back; the closing CR LF has to come after it.
    kvd::core::FinishStreamToUnicode(reader_, mode_, bytes);
    bytes += "\r\n";
}

bool WriteUtf8ExportFile(const std::string& path, std::string_view stream,
                         modConvert::UnicodeMode mode, std::string& error) {
    return WriteNamedFile(path, Utf8ExportBytes(stream, mode), error);
}

} // namespace kvd::documents

#pragma once
// The exported HTML page: a fixed head (lines 1 to 18, ending with the right-to-left div),
// the Unicode output of the code stream (the text's own "&" as "&amp;") with "<br>" before
// each CR LF and a CR LF after its last line, then "</div>", "</body>", an empty line and
// "</html>". Every line ends with CR LF.

#include "core/group_reader.h"
#include "core/stream_to_unicode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kvd::documents {

// Lines 1 to 18, each with its CR LF.
std::string HtmlPageHead();
// The lines after the text, each with its CR LF.
std::string_view HtmlPageTail();

// The page for the whole stream, in characters or numbers as mode says.
std::string HtmlExportBytes(std::string_view stream, modConvert::UnicodeMode mode);

// The same for a stream fed in pieces of any size; memory beyond the output is constant.
class HtmlExporter {
public:
    explicit HtmlExporter(modConvert::UnicodeMode mode) : mode_(mode) {}
    void Append(std::string_view stream, std::string& bytes);
    // Converts the rest, closes the page and starts over.
    void Finish(std::string& bytes);

private:
    void WriteHeadOnce(std::string& bytes);
    void WriteConverted(std::string_view converted, std::string& bytes);

    modConvert::UnicodeMode mode_;
    kvd::core::GroupReader reader_;
    bool headWritten_ = false;
    bool pendingCr_ = false; // converted text ended with CR: a CR LF may span two runs
};

// Writes the page for the stream to path, atomically. On failure returns false; error names
// the file and the reason.
bool WriteHtmlExportFile(const std::string& path, std::string_view stream,
                         modConvert::UnicodeMode mode, std::string& error);

} // namespace kvd::documents

#pragma once
// The text that the UTF-8 import hands to the editor page: every line of the file followed by
// CR LF (a line ends at CR LF or a lone CR; a lone LF stays in its line), "<" and ">" as
// "&#0060;" and "&#0062;", every other byte unchanged. The page decodes the UTF-8 and the
// numeric character references itself.

#include "documents/line_splitter.h"

#include <string>
#include <string_view>

namespace kvd::documents {

// For a file given in pieces of any size; memory beyond the output is constant.
class ImportTextBuilder {
public:
    void Append(std::string_view bytes, std::string& text);
    // Ends the last line when the file does not, and starts over.
    void Finish(std::string& text);

private:
    LineSplitter lines_;
};

// The whole file at once: an empty file gives an empty text.
std::string ImportText(std::string_view bytes);

// Reads the file at path. On failure returns false; error names the file and the reason.
bool ReadImportFile(const std::string& path, std::string& text, std::string& error);

} // namespace kvd::documents

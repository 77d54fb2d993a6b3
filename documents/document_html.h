#pragma once
// What Open builds its page from: the HTML text of a document, CodeToHtml of every byte with
// a single CR for each line end (CR LF or a lone CR; a lone LF is code 10), the line ends at
// the very end of the file dropped. The same text as DocumentText::html, in one pass of table
// lookups, for documents of any size.

#include <string>
#include <string_view>

namespace modDocuments {

std::string DocumentHtml(std::string_view bytes);

// Reads the file at path. On failure returns false; error names the file and the reason.
bool ReadDocumentHtml(const std::string& path, std::string& html, std::string& error);

} // namespace modDocuments

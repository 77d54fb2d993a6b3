#pragma once
// What Open builds its page from: the HTML text of a document, CodeToHtml of every byte with
// a single CR for each line end (CR LF or a lone CR; a lone LF is code 10), the line ends at
// the very end of the file dropped. The same text as DocumentText::html, in one pass of table
// lookups, for documents of any size.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kvd::documents {

std::string DocumentHtml(std::string_view bytes);

// The length of DocumentHtml(bytes), without making it.
std::size_t DocumentHtmlLength(std::string_view bytes);

// DocumentHtml(bytes) handed to onPiece in pieces of at most about a megabyte, in order; false
// as soon as onPiece returns false.
bool ForEachDocumentHtmlPiece(std::string_view bytes,
                              const std::function<bool(std::string_view)>& onPiece);

} // namespace kvd::documents

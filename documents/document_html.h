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

// The text Open's page is built around: DocumentHtml with every reference to a character past
// ASCII written as that character in UTF-8 ("<", ">" and "&" stay references). The page's
// parser makes the same text of either; this one is about a third of the size, and the parse
// of the page is most of the time an Open takes.
std::string DocumentPageText(std::string_view bytes);
std::size_t DocumentPageTextLength(std::string_view bytes);
bool ForEachDocumentPageTextPiece(std::string_view bytes,
                                  const std::function<bool(std::string_view)>& onPiece);

} // namespace kvd::documents

#pragma once
// The HTML text an editor page is built around so that it reports a given code stream: ASCII
// as CodeToHtml writes it, every other code as a reference to the character it is shown as
// (the digits 178-187 as the Persian digits that type them), "&#8204;" for the ZWNJ group,
// CR LF for a line break.

#include <string>
#include <string_view>

namespace kvd::documents {

// Nothing of the stream's text reaches the page raw: "<", ">" and "&" come as references.
std::string PageTextOfStream(std::string_view stream);

// What a page built around PageTextOfStream(stream) shows once its parser has resolved the
// references, as UTF-8: every group as the character it is shown as, "\n" for a line break.
// For a page that takes text rather than HTML (the web editor), without a parser between.
std::string ShownTextOfStream(std::string_view stream);

} // namespace kvd::documents

/*
 * Renders a code stream as text for an editor page, in two forms. Both walk the groups once with
 * ForEachGroup and append to a string: PageTextOfStream writes HTML with references,
 * ShownTextOfStream writes plain UTF-8.
 */
#include "documents/stream_page_text.h"

#include "core/code_set.h"
#include "core/code_to_html.h"
#include "core/group_reader.h"
#include "core/shown_code_point.h"
#include "core/utf8_append.h"

#include <cstdint>
#include <string>

namespace kvd::documents {

std::string PageTextOfStream(std::string_view stream) {
    std::string text;
    text.reserve(stream.size() * 2);
    kvd::core::ForEachGroup(
        stream,
        [&text](int code) {
            if (code < kvd::core::kFirstTableCode) {
                kvd::core::AppendCodeToHtml(text, static_cast<std::int16_t>(code));
            } else if (const char32_t shown = kvd::core::ShownCodePoint(code); shown != 0) {
                text += "&#" + std::to_string(static_cast<unsigned>(shown)) + ";";
            }
        },
        [&text] { kvd::core::AppendCodeToHtml(text, kvd::core::kZwnjCode); },
        [&text] { text += "\r\n"; });
    return text;
}

std::string ShownTextOfStream(std::string_view stream) {
    std::string text;
    text.reserve(stream.size() / 2);
    kvd::core::ForEachGroup(
        stream,
        [&text](int code) {
            // Takes the codes below kFirstTableCode through the same lookup, without HTML
            // escaping, because the receiver does not parse markup.
            if (const char32_t shown = kvd::core::ShownCodePoint(code); shown != 0) {
                kvd::core::AppendUtf8(shown, text);
            }
        },
        [&text] { kvd::core::AppendUtf8(kvd::core::kZwnj, text); }, [&text] { text += '\n'; });
    return text;
}

} // namespace kvd::documents

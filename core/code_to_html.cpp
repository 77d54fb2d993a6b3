/*
 * Turns an editor code into page text by its range: ASCII, a decimal reference, or nothing at all
 * for a code outside the set, negative ones included.
 */
#include "core/code_to_html.h"

#include "core/code_set.h"

namespace kvd::core {
namespace {

// "&#" + at least four decimal digits + ";"
void AppendReference(std::string& out, unsigned value) {
    // Digits are gathered lowest first and written back to front: 60 gives n = 2, so two zeros of
    // padding, then "0060".
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    out += "&#";
    for (int pad = n; pad < 4; ++pad) {
        out += '0';
    }
    while (n > 0) {
        out += digits[--n];
    }
    out += ';';
}

} // namespace

void AppendCodeToHtml(std::string& out, std::int16_t code) {
    if (code >= 0 && code <= 127) {
        // "&" too is a reference: a document holding "&amp;" must not open as "&".
        if (code == '<' || code == '>' || code == '&') {
            AppendReference(out, static_cast<unsigned>(code));
        } else {
            out += static_cast<char>(code);
        }
    } else if (code == kZwnjCode) {
        // Must be tested before the table range, which also holds 200 and would give a Persian
        // digit.
        AppendReference(out, kZwnj);
    } else if (code >= kFirstTableCode && code <= kLastTableCode) {
        AppendReference(out, CodePointTable[static_cast<std::size_t>(code - kFirstTableCode)]);
    }
}

} // namespace kvd::core

namespace modEditor {

std::string CodeToHtml(std::int16_t code) {
    std::string html;
    kvd::core::AppendCodeToHtml(html, code);
    return html;
}

} // namespace modEditor

#include "documents/stream_page_text.h"

#include "core/code_set.h"
#include "core/code_to_html.h"
#include "core/group_reader.h"

#include <cstdint>
#include <string>

namespace modDocuments {
namespace {

constexpr int kFirstDigitCode = 178;       // the digit zero
constexpr int kFirstPersianDigit = 0x06F0; // EXTENDED ARABIC-INDIC DIGIT ZERO

} // namespace

std::string PageTextOfStream(std::string_view stream) {
    std::string text;
    text.reserve(stream.size() * 2);
    modConvert::ForEachGroup(
        stream,
        [&text](int code) {
            if (code >= kFirstDigitCode && code < kFirstDigitCode + 10) {
                text += "&#";
                text += std::to_string(kFirstPersianDigit + (code - kFirstDigitCode));
                text += ';';
                return;
            }
            // A group has at most four digits, so its number fits a code's 16 bits.
            modEditor::AppendCodeToHtml(text, static_cast<std::int16_t>(code));
        },
        [&text] { modEditor::AppendCodeToHtml(text, modEditor::kZwnjCode); },
        [&text] { text += "\r\n"; });
    return text;
}

} // namespace modDocuments

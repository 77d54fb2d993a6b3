#include "documents/document_html.h"

#include "core/code_to_html.h"
#include "core/utf8_append.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace kvd::documents {
namespace {

// CodeToHtml of every byte, padded to a fixed width so that one copy moves any of them.
constexpr std::size_t kWidth = 8;
struct HtmlOfByte {
    std::array<char, kWidth> text{};
    std::size_t length = 0;
};

using HtmlTable = std::array<HtmlOfByte, 256>;

// "&#NNNN;" of a character past ASCII as that character; any other text as it is.
std::string AsCharacter(const std::string& html) {
    if (html.size() < 4 || html[0] != '&' || html[1] != '#') {
        return html;
    }
    const unsigned long value = std::stoul(html.substr(2, html.size() - 3));
    if (value < 128) {
        return html;
    }
    std::string character;
    kvd::core::AppendUtf8(static_cast<char32_t>(value), character);
    return character;
}

HtmlTable MakeTable(bool characters) {
    HtmlTable html;
    for (unsigned byte = 0; byte < 256; ++byte) {
        std::string text = modEditor::CodeToHtml(static_cast<std::int16_t>(byte));
        if (characters) {
            text = AsCharacter(text);
        }
        std::memcpy(html[byte].text.data(), text.data(), text.size());
        html[byte].length = text.size();
    }
    html['\r'].length = 1; // a line end, whichever form it had
    return html;
}

const HtmlTable& HtmlOfBytes() {
    static const HtmlTable table = MakeTable(false);
    return table;
}

const HtmlTable& PageTextOfBytes() {
    static const HtmlTable table = MakeTable(true);
    return table;
}

// The length of bytes without the line ends at its very end.
std::size_t WithoutTrailingLineEnds(std::string_view bytes) {
    std::size_t end = bytes.size();
    for (;;) {
        if (end >= 2 && bytes[end - 2] == '\r' && bytes[end - 1] == '\n') {
            end -= 2;
        } else if (end >= 1 && bytes[end - 1] == '\r') {
            end -= 1;
        } else {
            return end;
        }
    }
}

// Writes the HTML text of bytes[from, to) at out, which has room for kWidth bytes a byte; gives
// where it ended. A CR LF cut at to is taken as one line end by the caller's next call, which
// starts after the LF.
char* AppendHtml(const HtmlTable& table, std::string_view bytes, std::size_t& from, std::size_t to,
                 std::size_t end, char* out) {
    std::size_t i = from;
    for (; i < to; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const HtmlOfByte& entry = table[byte];
        std::memcpy(out, entry.text.data(), kWidth);
        out += entry.length;
        if (byte == '\r' && i + 1 < end && bytes[i + 1] == '\n') {
            ++i; // the LF of a CR LF: one line end
        }
    }
    from = i;
    return out;
}

std::string TextOf(const HtmlTable& table, std::string_view bytes) {
    const std::size_t end = WithoutTrailingLineEnds(bytes);
    std::string html(end * kWidth + kWidth, '\0');
    std::size_t from = 0;
    char* out = AppendHtml(table, bytes, from, end, end, html.data());
    html.resize(static_cast<std::size_t>(out - html.data()));
    return html;
}

std::size_t LengthOf(const HtmlTable& table, std::string_view bytes) {
    const std::size_t end = WithoutTrailingLineEnds(bytes);
    std::size_t length = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        length += table[byte].length;
        if (byte == '\r' && i + 1 < end && bytes[i + 1] == '\n') {
            ++i;
        }
    }
    return length;
}

bool ForEachPiece(const HtmlTable& table, std::string_view bytes,
                  const std::function<bool(std::string_view)>& onPiece) {
    constexpr std::size_t kPieceBytes = 128 * 1024; // of the document; up to 8 times that out
    const std::size_t end = WithoutTrailingLineEnds(bytes);
    std::string buffer(kPieceBytes * kWidth + kWidth, '\0');
    for (std::size_t from = 0; from < end;) {
        const std::size_t to = std::min(end, from + kPieceBytes);
        const char* out = AppendHtml(table, bytes, from, to, end, buffer.data());
        if (!onPiece(
                std::string_view(buffer.data(), static_cast<std::size_t>(out - buffer.data())))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string DocumentHtml(std::string_view bytes) {
    return TextOf(HtmlOfBytes(), bytes);
}

std::size_t DocumentHtmlLength(std::string_view bytes) {
    return LengthOf(HtmlOfBytes(), bytes);
}

bool ForEachDocumentHtmlPiece(std::string_view bytes,
                              const std::function<bool(std::string_view)>& onPiece) {
    return ForEachPiece(HtmlOfBytes(), bytes, onPiece);
}

std::string DocumentPageText(std::string_view bytes) {
    return TextOf(PageTextOfBytes(), bytes);
}

std::size_t DocumentPageTextLength(std::string_view bytes) {
    return LengthOf(PageTextOfBytes(), bytes);
}

bool ForEachDocumentPageTextPiece(std::string_view bytes,
                                  const std::function<bool(std::string_view)>& onPiece) {
    return ForEachPiece(PageTextOfBytes(), bytes, onPiece);
}

} // namespace kvd::documents

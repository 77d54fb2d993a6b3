// The C side of the web editor's module: every conversion the page offers, by the libraries the
// desktop editor and kvd-convert use. Each call leaves its output in one result buffer, which
// the page copies out before the next call.

#include "conversions/converter.h"
#include "conversions/formats.h"
#include "conversions/left_out_message.h"
#include "conversions/whole_conversion.h"
#include "core/packed_stream.h"
#include "core/stream_to_unicode.h"
#include "core/text_mapping.h"
#include "core/utf8_append.h"
#include "core/windows1252.h"
#include "documents/document_file_unkept_bytes.h"
#include "documents/shaped_export.h"
#include "documents/shaped_import.h"
#include "documents/stream_page_text.h"
#include "documents/utf8_import.h"
#include "settings/settings_keys.h"
#include "shaping/codes_without_glyph.h"
#include "shaping/glyph_preview.h"
#include "shaping/shape_glyphs.h"
#include "shaping/unshape_glyphs.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

std::string result;
std::string message;
std::size_t leftOut = 0;

std::string_view Bytes(const char* data, std::size_t size) {
    return {data, size};
}

std::size_t Give(std::string bytes) {
    result = std::move(bytes);
    return result.size();
}

// UTF-16 text as UTF-8, surrogate pairs joined.
std::string Utf8Of(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        kvd::core::AppendUtf8(c, out);
    }
    return out;
}

// The desktop's notice of characters a paste of shaped text left out.
std::string LeftOutNotice(std::size_t count) {
    if (count == 1) {
        return "1 character was left out: the editor has no code for it.";
    }
    return std::to_string(count) + " characters were left out: the editor has no code for them.";
}

template <std::size_t N>
std::string Lines(const std::array<std::string_view, N>& table) {
    std::string out;
    for (const auto entry : table) {
        out.append(entry);
        out += '\n';
    }
    return out;
}

} // namespace

extern "C" {

// The output of the last call.
EMSCRIPTEN_KEEPALIVE const char* kvd_result() {
    return result.data();
}
// What the last kvd_convert left out: how many characters, and kvd-convert's lines for them.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_left_out() {
    return leftOut;
}
EMSCRIPTEN_KEEPALIVE const char* kvd_message() {
    return message.c_str();
}

// kvd-convert's conversion between its named formats; -1 for a name it does not know.
EMSCRIPTEN_KEEPALIVE long kvd_convert(const char* data, std::size_t size, const char* from,
                                      const char* to) {
    const auto input = kvd::conversions::InputFormatNamed(from);
    const auto output = kvd::conversions::OutputFormatNamed(to);
    leftOut = 0;
    message.clear();
    if (!input || !output) {
        Give({});
        return -1;
    }
    auto conversion = kvd::conversions::ConvertBytes(Bytes(data, size), *input, *output);
    leftOut = conversion.unmapped.count + conversion.withoutGlyph.count;
    // kvd-convert's lines, one for each kind left out, in its order.
    if (conversion.unmapped.count > 0) {
        message = kvd::conversions::LeftOutMessage(conversion.unmapped, false);
    }
    if (conversion.withoutGlyph.count > 0) {
        message += message.empty() ? "" : "\n";
        message += kvd::conversions::LeftOutMessage(conversion.withoutGlyph, false,
                                                    kvd::conversions::LeftOutKind::kWithoutGlyph);
    }
    if (conversion.uncertain.count > 0) {
        message += message.empty() ? "" : "\n";
        message += kvd::conversions::UncertainLinesMessage(conversion.uncertain);
    }
    return static_cast<long>(Give(std::move(conversion.bytes)));
}

// The Convert command on the page's code stream: glyph text, or the Unicode output of the
// convert list's numbers entry.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_convert_command(const char* stream, std::size_t size,
                                                     int glyphText) {
    return Give(glyphText != 0
                    ? kvd::shaping::ShapeGlyphs(Bytes(stream, size))
                    : modConvert::StreamToUnicode(Bytes(stream, size),
                                                  modConvert::UnicodeMode::ConvertListNumbers));
}

// The text the page shows for a document's bytes, the same as the desktop's page built around
// them shows once parsed. Read in pieces, so that the code stream between never grows large.
// kvd_message then holds Open's notice of the bytes the page cannot keep, or "".
EMSCRIPTEN_KEEPALIVE std::size_t kvd_document_text(const char* data, std::size_t size) {
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    const auto reader = kvd::conversions::MakeConverter(kvd::conversions::InputFormat::Kvd,
                                                        kvd::conversions::OutputFormat::Stream);
    std::string text;
    text.reserve(size * 2);
    std::string stream;
    // Each piece of the stream holds whole groups: a byte gives whole groups or none.
    for (std::size_t at = 0; at < size; at += kPiece) {
        stream.clear();
        reader->Append(Bytes(data + at, std::min(kPiece, size - at)), stream);
        text += kvd::documents::ShownTextOfStream(stream);
    }
    stream.clear();
    reader->Finish(stream);
    text += kvd::documents::ShownTextOfStream(stream);
    message = kvd::documents::UnkeptBytesNotice(kvd::documents::FindUnkeptBytes(Bytes(data, size)));
    return Give(std::move(text));
}

// The text the UTF-8 import hands to the page, for its parser.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_import_text(const char* data, std::size_t size) {
    return Give(kvd::documents::ImportText(Bytes(data, size)));
}

// The text of VGF glyph text read back; kvd_message then holds the notice of the positions
// left out, or "".
EMSCRIPTEN_KEEPALIVE std::size_t kvd_glyph_text(const char* data, std::size_t size) {
    const auto text = kvd::shaping::UnshapeGlyphs(Bytes(data, size));
    message = text.unreadable.count > 0 ? kvd::shaping::UnreadableNotice(text.unreadable.count)
                                        : std::string();
    return Give(kvd::documents::ShownTextOfStream(text.stream));
}

// What Copy Shaped Text puts on the clipboard: the shaped text of the page's selected text
// (UTF-8), or of the code stream of the whole text when isStream is not 0.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_shaped_text(const char* data, std::size_t size, int isStream) {
    const std::string_view bytes = Bytes(data, size);
    return Give(kvd::documents::ShapedText(isStream != 0 ? std::string(bytes)
                                                         : kvd::core::TextToStream(bytes).stream));
}

// The text of shaped text read back, for the page to paste; kvd_message then holds the
// desktop's notices of the characters left out and of the lines whose order is not certain,
// or "".
EMSCRIPTEN_KEEPALIVE std::size_t kvd_shaped_paste_text(const char* data, std::size_t size) {
    kvd::core::UnmappedChars leftOut;
    kvd::documents::UncertainLines uncertain;
    const std::string stream =
        kvd::documents::ShapedTextToStream(Bytes(data, size), &leftOut, &uncertain);
    message = leftOut.count > 0 ? LeftOutNotice(leftOut.count) : std::string();
    if (uncertain.count > 0) {
        message += message.empty() ? "" : " ";
        message += kvd::documents::UncertainLinesNotice(uncertain);
    }
    return Give(kvd::documents::ShownTextOfStream(stream));
}

// The code stream of the page's packed form.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_unpacked_stream(const char* data, std::size_t size) {
    return Give(kvd::core::UnpackedStream(Bytes(data, size)));
}

// The Convert result as its text box shows it, UTF-8: each byte as its Windows-1252 character.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_display_text(const char* data, std::size_t size) {
    std::u16string text;
    text.reserve(size);
    for (const char byte : Bytes(data, size)) {
        text += kvd::core::kWindows1252[static_cast<unsigned char>(byte)];
    }
    return Give(Utf8Of(text));
}

// The glyph text as a reader of the VGF font sees it, UTF-8.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_preview_text(const char* data, std::size_t size) {
    return Give(Utf8Of(kvd::shaping::PreviewGlyphText(Bytes(data, size))));
}

// The line that tells what shaping leaves out of a code stream; empty when nothing.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_glyphless_text(const char* stream, std::size_t size) {
    return Give(kvd::shaping::GlyphlessText(Bytes(stream, size)));
}

// The Options' font lists and sizes, one a line.
EMSCRIPTEN_KEEPALIVE std::size_t kvd_font_families() {
    return Give(Lines(kvd::settings::kFontFamilies));
}
EMSCRIPTEN_KEEPALIVE std::size_t kvd_font_sizes() {
    return Give(Lines(kvd::settings::kFontSizes));
}

} // extern "C"

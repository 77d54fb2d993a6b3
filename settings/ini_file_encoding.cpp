/*
 * Converts a settings file between its bytes and the text held in an IniFileText. A file that
 * opens with the UTF-16 little-endian mark is held as UTF-8 with utf16 set; any other is held byte
 * for byte. EncodeIniFile uses that flag to restore the form DecodeIniFile found. FromCodePage and
 * ToCodePage carry Windows-1252 strings into and out of the held form, and copy them unchanged
 * when utf16 is false.
 */
#include "settings/ini_file_encoding.h"

#include "core/utf8_append.h"
#include "core/windows1252.h"

#include <cstdint>

namespace kvd::settings {
namespace {

constexpr std::string_view kUtf16ByteOrderMark = "\xFF\xFE";

char32_t CodePageCharacter(unsigned char byte) {
    return kvd::core::kWindows1252[byte];
}

// The byte of a character, or '?' when the code page has none.
char CodePageByte(char32_t character) {
    // In these ranges the byte equals the code point, so just 0x80 to 0x9F need the table search:
    // U+20AC is found at 0x80.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<char>(character);
    }
    for (unsigned byte = 0x80; byte < 0xA0; ++byte) {
        if (kvd::core::kWindows1252[byte] == character) {
            return static_cast<char>(byte);
        }
    }
    return '?';
}

// Reads one character of text written by kvd::core::AppendUtf8 at at, moving at past it.
char32_t NextUtf8(std::string_view text, std::size_t& at) {
    // The lead byte tells how many bytes follow, and each adds six bits: E2 82 AC goes from 0x2 to
    // 0x82 to 0x20AC. The caller must ensure at is inside text; a sequence cut by the end stops
    // there.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = more == 3 ? lead & 0x07 : more == 2 ? lead & 0x0F : more == 1 ? lead & 0x1F : lead;
    for (; more > 0 && at < text.size(); --more) {
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return c;
}

void AppendUtf16(std::string& out, char16_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

IniFileText DecodeIniFile(std::string_view bytes) {
    IniFileText file;
    if (bytes.substr(0, kUtf16ByteOrderMark.size()) != kUtf16ByteOrderMark) {
        file.text = bytes;
        return file;
    }
    file.utf16 = true;
    bytes.remove_prefix(kUtf16ByteOrderMark.size());
    // An odd last byte is half a unit. It is set aside so that unitAt stays in bounds and
    // EncodeIniFile can put it back.
    if (bytes.size() % 2 != 0) {
        file.trailing = bytes.substr(bytes.size() - 1);
        bytes.remove_suffix(1);
    }
    file.text.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) -> char32_t {
        return static_cast<unsigned char>(bytes[i]) |
               (static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        // The pair's second unit ends at i + 3, hence the bound. D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600.
        if (IsHighSurrogate(c) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        }
        kvd::core::AppendUtf8(c, file.text);
    }
    return file;
}

std::string EncodeIniFile(const IniFileText& file) {
    if (!file.utf16) {
        return file.text;
    }
    std::string bytes(kUtf16ByteOrderMark);
    // ASCII grows the most, one byte to two, so this reserve covers the mark, the text and the
    // trailing byte.
    bytes.reserve(2 + file.text.size() * 2 + file.trailing.size());
    for (std::size_t at = 0; at < file.text.size();) {
        const char32_t c = NextUtf8(file.text, at);
        if (c >= 0x10000) {
            // Reverses the pairing in DecodeIniFile: 0x1F600 less 0x10000 is 0xF600, which splits
            // into 0x3D and 0x200, giving D83D DE00.
            AppendUtf16(bytes, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            AppendUtf16(bytes, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            AppendUtf16(bytes, static_cast<char16_t>(c));
        }
    }
    return bytes + file.trailing;
}

std::string FromCodePage(const IniFileText& file, std::string_view text) {
    if (!file.utf16) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (const char byte : text) {
        // The cast to unsigned keeps bytes from 0x80 up from becoming negative table indexes where
        // char is signed.
        kvd::core::AppendUtf8(CodePageCharacter(static_cast<unsigned char>(byte)), out);
    }
    return out;
}

std::string ToCodePage(const IniFileText& file, std::string_view text) {
    if (!file.utf16) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextUtf8(text, at);
        out.append(c >= 0x10000 ? 2 : 1, CodePageByte(c));
    }
    return out;
}

} // namespace kvd::settings

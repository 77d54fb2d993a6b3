/*
 * Converts test text between UTF-8 bytes and code points, encoding through AppendUtf8 and decoding
 * by hand without validation.
 */
#pragma once
// UTF-8 and UTF-32 for tests of text already valid.

#include "core/utf8_append.h"

#include <string>
#include <string_view>

namespace kvd::test {

inline std::string Utf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t c : text) {
        kvd::core::AppendUtf8(c, bytes);
    }
    return bytes;
}

inline std::u32string Utf32(std::string_view bytes) {
    std::u32string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves just the payload bits of the lead byte. For C3 A9, length 2 gives mask
        // 1F and 3, then 3 << 6 | 29 is E9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < bytes.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        text += c;
        i += length;
    }
    return text;
}

} // namespace kvd::test

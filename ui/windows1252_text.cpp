/*
 * Converts between Windows-1252 bytes and QString through one shared table, one byte to one UTF-16
 * unit in both directions.
 */
#include "ui/windows1252_text.h"

#include "core/windows1252.h"

namespace kvd::ui {

QString Windows1252ToString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        // Where char is signed, bytes from 80 up would otherwise be negative indexes.
        text.append(QChar(kvd::core::kWindows1252[static_cast<unsigned char>(byte)]));
    }
    return text;
}

std::string StringToWindows1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        char byte = 0;
        // U+0041 maps to itself and gives byte 41; the euro sign, U+20AC, goes to the search and
        // gives 80.
        if (unit < 0x100 && kWindows1252[unit] == unit) {
            byte = static_cast<char>(unit);
        } else {
            // Only bytes 80-9F stand for characters of other numbers.
            for (int b = 0x80; b < 0xA0; ++b) {
                if (kWindows1252[static_cast<std::size_t>(b)] == unit) {
                    byte = static_cast<char>(b);
                    break;
                }
            }
        }
        // Appended even when 0, so a surrogate pair gives two zeros.
        bytes += byte;
    }
    return bytes;
}

} // namespace kvd::ui

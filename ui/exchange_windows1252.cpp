/*
 * Turns glyph text into a QString by looking each byte up in a table.
 */
#include "ui/exchange_windows1252.h"

#include "core/windows1252.h"

namespace modGlyphText {

QString Windows1252ToString(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        // Without the cast a signed char would index before the table: byte 0xE9 must give 233,
        // not -23.
        text.append(QChar(modConvert::kWindows1252[static_cast<unsigned char>(byte)]));
    }
    return text;
}

} // namespace modGlyphText

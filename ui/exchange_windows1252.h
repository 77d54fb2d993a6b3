#pragma once
// Glyph text is one VGF font position per byte; where it is shown or copied as text each byte
// becomes its Windows-1252 character, which an 8-bit font with that code page draws as the
// glyph at the byte's position.

#include <QString>

#include <string_view>

namespace modGlyphText {

QString Windows1252ToString(std::string_view bytes);

} // namespace modGlyphText

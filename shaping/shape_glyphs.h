#pragma once
// Conversion of a code stream into glyph text for the 8-bit VGF fonts.

#include <string>
#include <string_view>

namespace kvd::shaping {

// Glyph text: one byte (font position) per output character, CR LF between lines, each line
// in visual order with runs of digits and full stops kept left to right. Any length, linear
// time; never fails (unknown codes are dropped, an empty stream gives an empty text).
std::string ShapeGlyphs(std::string_view stream);

// The same from code text (kvd::core::TextToCodes): equals ShapeGlyphs of the stream that
// TextToStream writes for the same text, without writing and reading that stream.
std::string ShapeCodeGlyphs(std::string_view codes);

} // namespace kvd::shaping

#pragma once
// The first pass of glyph shaping: code stream to base glyphs, each line reversed.

#include <cstdint>
#include <string>
#include <string_view>

namespace modGlyphs {

// The base glyph of one group that is not the line-break token: the ZWNJ group counts as
// editor code 200, any other group by its number; kNoGlyph when the code yields none.
std::uint8_t BaseGlyphOfGroup(std::string_view group);

// Base glyphs, one byte each, every line reversed, CR LF between lines. The text's final
// line break, if any, is dropped, so a line followed by one line break gives just the line.
std::string MapCodesToGlyphs(std::string_view stream);

} // namespace modGlyphs

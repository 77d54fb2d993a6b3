#pragma once
// The first pass of glyph shaping on its own: code stream to base glyphs, each line reversed.
// The shaper runs both passes line by line; this whole-text pass is what its tests compare with.

#include <string>
#include <string_view>

namespace kvd::shaping::reference {

// Base glyphs, one byte each, every line reversed, CR LF between lines. The text's final
// line break, if any, is dropped, so a line followed by one line break gives just the line.
std::string MapCodesToGlyphs(std::string_view stream);

} // namespace kvd::shaping::reference

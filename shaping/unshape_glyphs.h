#pragma once
// Glyph text back to editable text: the inverse of ShapeGlyphs.

#include "core/text_mapping.h"
#include "shaping/glyph_readings.h"

#include <string>
#include <string_view>

namespace kvd::shaping {

struct UnshapedText {
    std::string stream;                  // the code stream, as the editor page writes one
    kvd::core::UnmappedChars unreadable; // positions that shaping never writes, left out
};

// For every code stream s, ShapeGlyphs(UnshapeGlyphs(ShapeGlyphs(s)).stream) equals
// ShapeGlyphs(s). A text written only in the characters the choice gives back, with no
// zero-width non-joiner and no final line break, comes back exactly. Linear time.
UnshapedText UnshapeGlyphs(std::string_view glyphs, CodeChoice choice = CodeChoice::kPersian);

// The notice for the positions UnshapeGlyphs left out: "2 positions were left out: glyph text
// never holds them."
std::string UnreadableNotice(std::size_t count);

} // namespace kvd::shaping

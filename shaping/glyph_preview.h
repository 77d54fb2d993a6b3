#pragma once
// Glyph text as a reader of the VGF font sees it, for a screen without the VGF fonts: every
// position as the Unicode presentation form of its letter in its form (4D, beh's initial form,
// as U+FE91), digits as Persian digits, and each line held left to right in the order of the
// glyph text by a bidi override.

#include <string>
#include <string_view>

namespace kvd::shaping {

// Lines end at CR LF, CR or LF and are joined by LF. A non-empty line is wrapped in LEFT-TO-RIGHT
// OVERRIDE and POP DIRECTIONAL FORMATTING, so no display reorders it. A position that shaping
// never writes shows as its Windows-1252 character.
std::u16string PreviewGlyphText(std::string_view glyphs);

// The character one position is drawn as, without its neighbours: a position that is two forms
// of its letter (tah's 8A is isolated or initial) takes its unjoined one.
char16_t PreviewCharacter(unsigned char position);

} // namespace kvd::shaping

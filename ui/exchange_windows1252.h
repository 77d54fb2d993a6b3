#pragma once
// Glyph text shown or copied as text: each byte as its Windows-1252 character.

#include "shaping/windows1252.h"

#include <QString>

#include <string_view>

namespace modGlyphText {

using modGlyphs::kWindows1252;

QString Windows1252ToString(std::string_view bytes);

} // namespace modGlyphText

#pragma once
// Glyph text shown or copied as text: each byte as its Windows-1252 character.

#include "core/windows1252.h"

#include <QString>

#include <string>
#include <string_view>

namespace kvd::ui {

using kvd::core::kWindows1252;

QString Windows1252ToString(std::string_view bytes);

// The bytes of text given as Windows-1252 characters; a character that has no byte becomes 0,
// which no glyph text holds, so reading it back counts it as unreadable.
std::string StringToWindows1252(const QString& text);

} // namespace kvd::ui

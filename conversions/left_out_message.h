#pragma once
// What kvd-convert says of the characters a conversion left out, shared with the web module so
// that both tell it in the same words.

#include "core/text_mapping.h"
#include "documents/shaped_import.h"

#include <string>

namespace kvd::conversions {

enum class LeftOutKind {
    kOutsideCodeSet,
    kWithoutGlyph,
};

// The line for characters of one kind left out, without the program's name and without its
// line end; refused: --strict wrote nothing.
std::string LeftOutMessage(const kvd::core::UnmappedChars& leftOut, bool refused,
                           LeftOutKind kind = LeftOutKind::kOutsideCodeSet);

// The line for the lines of shaped text whose order is not certain, in the same form. Nothing
// is left out for them, so --strict does not refuse them.
std::string UncertainLinesMessage(const kvd::documents::UncertainLines& uncertain);

} // namespace kvd::conversions

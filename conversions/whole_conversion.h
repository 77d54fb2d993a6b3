#pragma once
// A whole conversion in memory, for callers that hold the input at once (tests, the web
// module): the output bytes and what was left out, by kind, the same as kvd-convert writes
// for it.

#include "conversions/formats.h"
#include "core/text_mapping.h"
#include "documents/shaped_import.h"

#include <string>
#include <string_view>

namespace kvd::conversions {

struct Conversion {
    std::string bytes;
    kvd::core::UnmappedChars unmapped;        // outside the code set
    kvd::core::UnmappedChars withoutGlyph;    // without a VGF glyph, for glyph text out
    kvd::documents::UncertainLines uncertain; // for shaped text in; nothing left out
};
Conversion ConvertBytes(std::string_view input, InputFormat from, OutputFormat to);

} // namespace kvd::conversions

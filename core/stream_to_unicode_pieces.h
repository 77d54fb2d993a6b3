#pragma once
// Unicode output of a code stream that arrives in pieces split anywhere (inside a group,
// between CR and LF). One GroupReader carries the reading from piece to piece; the pieces'
// outputs joined are byte for byte StreamToUnicode of the whole stream in the same mode.

#include "core/group_reader.h"
#include "core/stream_to_unicode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kvd::core {

// Appends to out the output of the groups this piece completes.
void AppendStreamToUnicode(GroupReader& reader, std::string_view piece,
                           modConvert::UnicodeMode mode, std::string& out,
                           modConvert::UnicodeTarget target = modConvert::UnicodeTarget::Text);

// Appends the output of the rest and leaves the reader ready for a new stream.
void FinishStreamToUnicode(GroupReader& reader, modConvert::UnicodeMode mode, std::string& out,
                           modConvert::UnicodeTarget target = modConvert::UnicodeTarget::Text);

} // namespace kvd::core

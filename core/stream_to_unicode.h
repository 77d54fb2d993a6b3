#pragma once
// Unicode output of a code stream: character mode (mode 0) gives UTF-8 bytes, number mode
// (any other mode) gives ASCII with "&#NNNN;" references.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace modConvert {

// Index = editor code - 128. CharTable holds raw UTF-8 bytes or a reference per entry.
extern const std::array<std::string_view, 82> CharTable;
extern const std::array<std::string_view, 82> NumberTable;

// Pure: the hourglass pointer belongs to the window that calls it.
std::string StreamToUnicode(std::string_view stream, std::int16_t mode);

} // namespace modConvert

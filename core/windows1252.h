#pragma once
// Windows-1252, the 8-bit code page of the system the program comes from: glyph text is shown
// as the characters of its bytes, and HTML reads the references 128-159 as these characters.

#include <array>

namespace kvd::core {

// The character of every byte value. Bytes 81, 8D, 8F, 90 and 9D have none; like the system's
// own conversion they stand for the C1 control of the same value, so every byte survives.
extern const std::array<char16_t, 256> kWindows1252;

} // namespace kvd::core

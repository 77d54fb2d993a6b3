#pragma once
// Numbers read from settings text the lenient way: whatever leading number the text holds.

#include <string_view>

namespace kvd::settings {

// Blanks (space, tab, line feed) are skipped wherever they stand; then an optional sign,
// digits, an optional "." with more digits and an optional exponent ("e" or "E", optional sign,
// digits). Reading stops at the first character that cannot continue the number and gives the
// number read so far; a text with no leading number gives 0. The decimal point is always ".",
// whatever the locale. A number too large for a double gives an infinity.
double ReadLenientNumber(std::string_view text);

// The nearest integer, a value exactly halfway going to the even neighbour (2.5 gives 2).
double RoundHalfToEven(double value);

} // namespace kvd::settings

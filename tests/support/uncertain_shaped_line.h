#pragma once
// A line of shaped text that no reading shapes back to: "12 (abc) ب" shaped, its brackets
// turned the other way, which no text gives. Read back, it is given its first reading, whose
// order is not certain.

#include <string_view>

namespace kvd::test {

inline constexpr std::string_view kUncertainShapedLine = "12 )abc( \xEF\xBA\x8F";

} // namespace kvd::test

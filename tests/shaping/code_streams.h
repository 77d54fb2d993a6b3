/*
 * Turns short lists of integer codes into the digit text the shaper reads, and pairs such streams
 * with the glyph bytes they must give. A test names a letter by its number, StreamOf writes it as
 * a group of four digits, and two negative constants stand for the pieces that are not four
 * characters long. Each case carries its own name for test names and failure output.
 */
#pragma once
// Building code streams from editor codes, and the edge cases of glyph shaping.

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace kvd::test {

// Negative, so neither marker can be mistaken for a code.
inline constexpr int kBreak = -1; // CR LF between lines
inline constexpr int kZwnj = -2;  // the ZWNJ group "08204"

inline std::string StreamOf(std::initializer_list<int> codes) {
    std::string stream;
    for (const int code : codes) {
        if (code == kBreak) {
            stream += "\r\n";
        } else if (code == kZwnj) {
            stream += "08204";
        } else {
            // Codes from 0 to 9999 take exactly four digits, 32 becoming 0032; a longer group
            // would shift the ones after it.
            char group[8];
            std::snprintf(group, sizeof group, "%04d", code);
            stream += group;
        }
    }
    return stream;
}

struct ShapeCase {
    const char* name;
    std::string stream;
    std::string glyphs;
};

inline void PrintTo(const ShapeCase& shapeCase, std::ostream* os) {
    *os << shapeCase.name;
}

// Glyphs are listed from the left as drawn, so a line runs backwards through its codes: 140 then
// 139 gives 49 for the 139, then 4D for the 140. Digit runs are the exception, 179 and 180 staying
// 31 32. A dropped code does not part its neighbours: with 97 between them, two 140s still join as
// 4B 4D.
inline std::vector<ShapeCase> EdgeCases() {
    return {
        {"BehAlef", StreamOf({140, 139}), "\x49\x4D"},
        {"BehBehBeh", StreamOf({140, 140, 140}), "\x4B\x4C\x4D"},
        {"SeenLamAlefMeem", StreamOf({151, 163, 139, 164}), "\xB3\x49\xB1\x77"},
        {"LoneBeh", StreamOf({140}), "\x4A"},
        {"LoneAlef", StreamOf({139}), "\x48"},
        {"IndicDigitsStayLeftToRight", StreamOf({140, 32, 179, 180}), "\x31\x32\x20\x4A"},
        {"FullStopInDigitRun", StreamOf({49, 50, 46, 53}), "\x31\x32\x2E\x35"},
        {"DecimalSeparatorSplitsRun", StreamOf({179, 188, 183}), "\x35\x22\x31"},
        {"NoJoinAcrossLineBreak", StreamOf({140, kBreak, 139}), "\x4A\r\n\x48"},
        {"FinalLineBreakDropped", StreamOf({140, kBreak}), "\x4A"},
        {"TwoFinalLineBreaksKeepOne", StreamOf({140, kBreak, kBreak}), "\x4A\r\n"},
        {"ZwnjSplitsWord", StreamOf({164, 198, kZwnj, 146, 167, 139, 166, 164}),
         "\xB4\xC0\x48\xBB\x69\x20\xC2\xB6"},
        {"DiacriticBreaksJoin", StreamOf({140, 173, 140}), "\x4A\xD2\x4A"},
        {"ParenthesesMirrored", StreamOf({40, 140, 41}), "\x28\x4A\x29"},
        {"AlefDoesNotJoinForward", StreamOf({139, 140}), "\x4A\x48"},
        {"DroppedLatinLetterIsNoNeighbour", StreamOf({140, 97, 140}), "\x4B\x4D"},
        {"LatinLetterAlone", StreamOf({97}), ""},
        {"EmptyStream", "", ""},
    };
}

} // namespace kvd::test

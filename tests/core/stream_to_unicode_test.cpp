/*
 * Checks how a stream of digit groups becomes text, with characters in mode 0 and numeric
 * references in the other modes. Written cases run through both kinds of output, then sweeps over
 * the codes hold the function against its two lookup tables, and those against the code set and
 * the editor's HTML writer. At the end random streams are read a second way, through the prepared
 * stream, and must give the same output. Both tables start at code 128, so a code's entry is at
 * code - 128.
 */
#include "core/code_set.h"
#include "core/code_stream.h"
#include "core/code_to_html.h"
#include "core/stream_to_unicode.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

namespace {

using modConvert::CharTable;
using modConvert::NumberTable;
using modConvert::StreamToUnicode;

struct UnicodeCase {
    const char* name;
    std::string stream;
    std::string chars;   // mode 0
    std::string numbers; // mode 1
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes instead of the case name.
void PrintTo(const UnicodeCase& c, std::ostream* os) {
    *os << c.name;
}

class StreamToUnicodeTest : public testing::TestWithParam<UnicodeCase> {};

TEST_P(StreamToUnicodeTest, CharacterMode) {
    EXPECT_EQ(StreamToUnicode(GetParam().stream, 0), GetParam().chars);
}

TEST_P(StreamToUnicodeTest, NumberMode) {
    EXPECT_EQ(StreamToUnicode(GetParam().stream, 1), GetParam().numbers);
}

// Groups are four characters long, except 08204, so 01390820408204 splits into 0139, 08204, 08204.
// A group counts up to its first non-digit: 01a9 is 1 and abcd is 0. A short last group still
// counts, so 013 gives a CR. Results holding a NUL are built with an explicit length, as a plain
// literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamToUnicodeTest,
    testing::Values(
        UnicodeCase{"Empty", "", "", ""}, UnicodeCase{"Ascii", "00650066", "AB", "AB"},
        UnicodeCase{"Alef", "0139", "\xD8\xA7", "&#1575;"},
        UnicodeCase{"KafAsKeheh", "0162", "\xDA\xA9", "&#1603;"},
        UnicodeCase{"DigitsArePersian", "01780187", "\xDB\xB0\xDB\xB9", "&#1776;&#1785;"},
        UnicodeCase{"Group0200IsDigitZero", "0200", "\xDB\xB0", "&#1776;"},
        UnicodeCase{"ReferenceInBothModes", "0135", "&#1571;", "&#1571;"},
        UnicodeCase{"AngleBrackets", "00600062", "&#0060;&#0062;", "&#0060;&#0062;"},
        UnicodeCase{"AmpersandAndQuotesPass", "003800340039", "&\"'", "&\"'"},
        UnicodeCase{"LineBreak", "0139\r\n0140", "\xD8\xA7\r\n\xD8\xA8", "&#1575;\r\n&#1576;"},
        UnicodeCase{"Zwnj", "0139082040140", "\xD8\xA7&#8204;\xD8\xA8", "&#1575;&#8204;&#1576;"},
        UnicodeCase{"ZwnjAtEnd", "01390820408204", "\xD8\xA7&#8204;&#8204;",
                    "&#1575;&#8204;&#8204;"},
        UnicodeCase{"TrailingLineBreak", "0065\r\n", "A\r\n", "A\r\n"},
        UnicodeCase{"EmptyLines", "\r\n\r\n", "\r\n\r\n", "\r\n\r\n"},
        UnicodeCase{"NulGroup", "0000", std::string(1, '\0'), std::string(1, '\0')},
        UnicodeCase{"DroppedPastTable", "0210025599990065", "A", "A"},
        UnicodeCase{"ShortLastGroup", "0065013", "A\r", "A\r"},
        UnicodeCase{"GroupWithLetters", "01a9abcd", std::string("\x01\0", 2),
                    std::string("\x01\0", 2)},
        // Stray characters in a stream: the rest after a CR that is no group boundary is read
        // as prepared, so the line-break token straddles groups there.
        UnicodeCase{"CrLfInsideGroup", "00\r\n0065", std::string("\0\0A", 3),
                    std::string("\0\0A", 3)},
        UnicodeCase{"LoneCr", "0065\r0066", std::string("A\0\x06", 3), std::string("A\0\x06", 3)},
        UnicodeCase{"LiteralToken", "0065<en>0066", "A\r\nB", "A\r\nB"},
        // No stray group gives a raw "<" or ">".
        UnicodeCase{"ShortAngleGroup", "0065060", "A&#0060;", "A&#0060;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamToUnicodeModeTest, EveryNonZeroModeIsNumberMode) {
    for (const std::int16_t mode : {1, 2, 3, -1, 32767, -32768}) {
        EXPECT_EQ(StreamToUnicode("0139\r\n08204", mode), "&#1575;\r\n&#8204;") << mode;
    }
}

// Pads to four digits, so 7 becomes 0007. The code must lie in 0 to 9999: with a fifth digit, 4 -
// size() would wrap round to a huge unsigned count.
std::string Decimal4(int code) {
    std::string digits = std::to_string(code);
    return std::string(4 - digits.size(), '0') + digits;
}

// The pair must hold at least two bytes, which the caller asserts first. D8 A7 gives 0x18 << 6 |
// 0x27, that is U+0627.
char32_t DecodeTwoBytes(std::string_view pair) {
    const auto lead = static_cast<unsigned char>(pair[0]);
    const auto trail = static_cast<unsigned char>(pair[1]);
    EXPECT_EQ(lead & 0xE0, 0xC0);
    EXPECT_EQ(trail & 0xC0, 0x80);
    return static_cast<char32_t>((lead & 0x1F) << 6 | (trail & 0x3F));
}

TEST(StreamToUnicodeTablesTest, NumberTableIsThePageTextOfEachCode) {
    for (int code = 128; code <= 209; ++code) {
        // Code 200 is set apart because the table holds the Persian digit zero there, the same
        // text as for code 178.
        const std::string expected =
            code == 200 ? "&#1776;" : modEditor::CodeToHtml(static_cast<std::int16_t>(code));
        EXPECT_EQ(NumberTable[code - 128], expected) << code;
        EXPECT_EQ(StreamToUnicode(Decimal4(code), 1), expected) << code;
    }
}

TEST(StreamToUnicodeTablesTest, CharTableWritesPersianFormsAndSomeReferences) {
    // These codes stay numeric references even in character mode, so their entries are the same in
    // both tables.
    const std::set<int> references = {135, 136, 137, 138, 170, 171, 172, 173,
                                      174, 175, 176, 177, 188, 189, 194, 197};
    // Character mode departs from the code set here: 162 comes out as U+06A9, while number mode
    // writes 1603, which is U+0643.
    const std::map<int, char32_t> persianForms = {
        {162, 0x06A9}, {168, 0x06CC}, {169, 0x06CC}, {199, 0x0647}};
    for (int code = 128; code <= 209; ++code) {
        const std::string_view entry = CharTable[code - 128];
        EXPECT_EQ(StreamToUnicode(Decimal4(code), 0), entry) << code;
        if (references.contains(code)) {
            EXPECT_EQ(entry, NumberTable[code - 128]) << code;
            // A reference is a run of ASCII, not one two-byte character, so the size check and
            // decoding below do not apply.
            continue;
        }
        ASSERT_EQ(entry.size(), 2u) << code;
        const auto form = persianForms.find(code);
        const char32_t expected =
            form != persianForms.end() ? form->second : kvd::core::CodePointTable[code - 128];
        EXPECT_EQ(DecodeTwoBytes(entry), expected) << code;
    }
}

TEST(StreamToUnicodeTablesTest, AsciiPassesExceptAngleBrackets) {
    for (int code = 0; code < 128; ++code) {
        const std::string expected = code == 60   ? "&#0060;"
                                     : code == 62 ? "&#0062;"
                                                  : std::string(1, static_cast<char>(code));
        EXPECT_EQ(StreamToUnicode(Decimal4(code), 0), expected) << code;
        EXPECT_EQ(StreamToUnicode(Decimal4(code), 1), expected) << code;
    }
}

// A page differs from the text output only in the text's own "&", in both modes and in
// every group, the ZWNJ group and line breaks among them.
TEST(StreamToUnicodeTablesTest, PageWritesOnlyTheAmpersandAsReference) {
    using modConvert::UnicodeTarget;
    for (const auto mode :
         {modConvert::UnicodeMode::Characters, modConvert::UnicodeMode::Numbers}) {
        for (int code = 0; code < 300; ++code) {
            // Codes from 210 up add nothing, which leaves just the ZWNJ reference and the line
            // break to compare.
            const std::string stream = Decimal4(code) + "08204\r\n";
            const std::string text = StreamToUnicode(stream, mode, UnicodeTarget::Text);
            const std::string page = StreamToUnicode(stream, mode, UnicodeTarget::Page);
            // For code 38 the text starts with a bare "&", which substr(1) cuts off; the "&" of
            // the "&#8204;" after it must stay as it is.
            EXPECT_EQ(page, code == '&' ? "&amp;" + text.substr(1) : text) << code;
        }
    }
}

// The routine reads the stream in place; this is the reading of the prepared stream group by
// group, step for step, to hold it against on streams full of stray characters.
std::string PreparedReading(std::string_view stream, std::int16_t mode) {
    // The views in the loop point into this string, so it must outlive them.
    const std::string prepared = kvd::core::PrepareStream(stream);
    std::string_view rest = prepared;
    std::string out;
    while (!rest.empty()) {
        const std::string_view group = kvd::core::NextGroup(rest);
        const int number = kvd::core::GroupNumber(group);
        // Both special groups are tested before the number: 8204 would land in the empty branch
        // for 210 and above and vanish, and the line-break token, which starts with no digit,
        // would come out as a NUL.
        if (group == kvd::core::kZwnjGroup) {
            out += "&#8204;";
        } else if (group == kvd::core::kLineBreakToken) {
            out += "\r\n";
        } else if (number >= 210) {
        } else if (number >= 128) {
            out += (mode == 0 ? CharTable : NumberTable)[number - 128];
        } else if (number == 60 || number == 62) {
            out += number == 60 ? "&#0060;" : "&#0062;";
        } else {
            out += static_cast<char>(number);
        }
    }
    return out;
}

TEST(StreamToUnicodeStrayTest, StrayCharactersReadAsInThePreparedStream) {
    // Zero, CR and LF are repeated to be drawn more often, and the characters of "<en>" let pieces
    // of the token turn up anywhere.
    const std::string alphabet = "00012345678\r\r\n\n<en>a";
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string stream;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            // Single draws would seldom spell 08204, so about a third of the steps add it whole.
            stream += random() % 3 == 0 ? std::string("08204")
                                        : std::string(1, alphabet[random() % alphabet.size()]);
        }
        for (const std::int16_t mode : {0, 1}) {
            ASSERT_EQ(StreamToUnicode(stream, mode), PreparedReading(stream, mode))
                << testing::PrintToString(stream) << " mode " << mode;
        }
    }
}

} // namespace

#include "core/code_set.h"
#include "core/presentation_forms.h"
#include "core/text_mapping.h"
#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kvd::core::StreamBuilder;
using kvd::core::TextToStream;
using kvd::core::UnmappedChars;

std::string Utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

struct MappingCase {
    const char* name;
    std::string text;
    std::string stream;
    std::size_t count = 0; // left out; the first one's place and code point follow
    std::size_t line = 0;
    std::size_t column = 0;
    char32_t codePoint = 0;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

void ExpectUnmapped(const UnmappedChars& got, const MappingCase& want) {
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.column, want.column);
    EXPECT_EQ(got.codePoint, want.codePoint);
}

class TextToStreamTest : public testing::TestWithParam<MappingCase> {};

TEST_P(TextToStreamTest, MapsByTheRules) {
    const auto mapping = TextToStream(GetParam().text);
    EXPECT_EQ(mapping.stream, GetParam().stream);
    ExpectUnmapped(mapping.unmapped, GetParam());
}

// Fed one byte at a time, every sequence and every CR LF is split: the result is the same.
TEST_P(TextToStreamTest, ByteByByteGivesTheSame) {
    StreamBuilder builder;
    std::string stream;
    for (const char byte : GetParam().text) {
        builder.Append(std::string_view(&byte, 1), stream);
    }
    builder.Finish(stream);
    EXPECT_EQ(stream, GetParam().stream);
    ExpectUnmapped(builder.Unmapped(), GetParam());
}

constexpr char32_t kBad = 0xFFFD;

INSTANTIATE_TEST_SUITE_P(
    Rules, TextToStreamTest,
    testing::Values(
        // 1. Line breaks: each kind is one, written CR LF; a trailing one stays.
        MappingCase{"CrLf", "a\r\nb", "0097\r\n0098"},
        MappingCase{"LoneCr", "a\rb", "0097\r\n0098"},
        MappingCase{"LoneLf", "a\nb", "0097\r\n0098"},
        MappingCase{"LineSeparators", Utf8(U"a\u2028b\u2029"), "0097\r\n0098\r\n"},
        MappingCase{"CrCrLfLfCr", "\r\r\n\n\r", "\r\n\r\n\r\n\r\n"},
        MappingCase{"TrailingBreak", "a\r\n", "0097\r\n"},
        // 2. ASCII, but not NUL.
        MappingCase{"Ascii", "A~\x7f\t&<", "006501260127000900380060"},
        MappingCase{"Nul", std::string("a\0b", 3), "00970098", 1, 1, 2, 0},
        // 3. The zero-width non-joiner.
        MappingCase{"Zwnj", Utf8(U"\u0645\u200C\u06CC"), "0164082040198"},
        // 4. Both sets of digits; code 200 never comes out.
        MappingCase{"ArabicIndicDigits", Utf8(U"\u0660\u0669"), "01780187"},
        MappingCase{"PersianDigits", Utf8(U"\u06F0\u06F9"), "01780187"},
        // 5. The rest of the code set.
        MappingCase{"CodeSet", Utf8(U"\u05F3\u0627\u0643\u06A9\u06D5"), "01280139016201950199"},
        // 6. Presentation forms: one level of decomposition, then mapped.
        MappingCase{"LamAlef", Utf8(U"\uFEFB"), "01630139"},
        MappingCase{"LamAlefHamzaAbove", Utf8(U"\uFEF7"), "01630135"},
        MappingCase{"PehFinal", Utf8(U"\uFB57"), "0191"},
        MappingCase{"ShaddaDammatan", Utf8(U"\uFC5E"), "003201710176"},
        MappingCase{"LongestLigature", Utf8(U"\uFDFA"),
                    "015301630168003201390163016301660032015701630169016600320167015101630164"},
        MappingCase{"RialSign", Utf8(U"\uFDFC"), "0149019801390163"},
        MappingCase{"PartWithoutCode", Utf8(U"a\uFBF0b"), "00970098", 1, 1, 2, 0xFBF0},
        MappingCase{"NoDecomposition", Utf8(U"\uFEFF\uFDFF"), "", 2, 1, 1, 0xFEFF},
        // 7. Anything else, counted in characters, the first one reported.
        MappingCase{"Latin", Utf8(U"\u0633\r\n\u0627 \u00E9\u4E2D"), "0151\r\n01390032", 2, 2, 3,
                    0x00E9},
        MappingCase{"AstralIsOneCharacter", Utf8(U"\U0001F600a"), "0097", 1, 1, 1, 0x1F600},
        MappingCase{"OtherArabic", Utf8(U"\u0671\u06C1"), "", 2, 1, 1, 0x0671},
        // Invalid UTF-8: one left-out character per offending byte.
        MappingCase{"StrayContinuation",
                    "a\x80"
                    "b",
                    "00970098", 1, 1, 2, kBad},
        MappingCase{"BadLead", "\xFF\xFE", "", 2, 1, 1, kBad},
        MappingCase{"CutSequenceThenAscii",
                    "\xE2\x82"
                    "A",
                    "0065", 2, 1, 1, kBad},
        MappingCase{"CutSequenceThenSequence", "\xE2\x82\xD8\xA7", "0139", 2, 1, 1, kBad},
        MappingCase{"Overlong", "\xC0\xAF\xE0\x80\xAF", "", 5, 1, 1, kBad},
        MappingCase{"Surrogate",
                    "\xED\xA0\x80"
                    "a",
                    "0097", 3, 1, 1, kBad},
        MappingCase{"BeyondUnicode", "\xF4\x90\x80\x80", "", 4, 1, 1, kBad},
        MappingCase{"CutAtEnd", "a\r\n\xD8", "0097\r\n", 1, 2, 1, kBad},
        MappingCase{"CrThenBadByteThenLf", "\r\xFF\n", "\r\n\r\n", 1, 2, 1, kBad},
        MappingCase{"ColumnsCountCharacters", Utf8(U"\u0633\u0644\u0627\u0645 ") + "\xFF",
                    "01510163013901640032", 1, 1, 6, kBad}),
    [](const auto& info) { return std::string(info.param.name); });

std::string SamplesText() {
    std::string text;
    for (const auto& sample : {Utf8(U"\u0633\u0644\u0627\u0645\u200C\u06F1\u06F2\r\n"),
                               std::string("x\r"), std::string("\n\xE2\x82"),
                               Utf8(U"\uFEFB\uFBF0\U0001F600\u2028"), std::string("\xF0\x9F")}) {
        text += sample;
    }
    return text;
}

// Pieces of every size, and every split into two pieces, give what the whole text gives.
TEST(StreamBuilderTest, AnySplitGivesTheWholeResult) {
    const std::string text = SamplesText();
    const auto whole = TextToStream(text);
    ASSERT_GT(whole.unmapped.count, 0u);
    auto check = [&](const std::vector<std::size_t>& cuts) {
        StreamBuilder builder;
        std::string stream;
        std::size_t from = 0;
        for (const std::size_t cut : cuts) {
            builder.Append(std::string_view(text).substr(from, cut - from), stream);
            from = cut;
        }
        builder.Append(std::string_view(text).substr(from), stream);
        builder.Finish(stream);
        EXPECT_EQ(stream, whole.stream) << testing::PrintToString(cuts);
        EXPECT_EQ(builder.Unmapped().count, whole.unmapped.count);
        EXPECT_EQ(builder.Unmapped().line, whole.unmapped.line);
        EXPECT_EQ(builder.Unmapped().column, whole.unmapped.column);
    };
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        check({cut});
    }
    for (std::size_t size = 2; size < 8; ++size) {
        std::vector<std::size_t> cuts;
        for (std::size_t cut = size; cut < text.size(); cut += size) {
            cuts.push_back(cut);
        }
        check(cuts);
    }
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::size_t> cuts;
        for (std::size_t cut = random() % 4; cut < text.size(); cut += random() % 5) {
            cuts.push_back(cut);
        }
        check(cuts);
    }
}

// A long text whose stream outgrows every first guess of its size (ligatures of eighteen
// codes, runs of ZWNJ), fed whole, byte by byte and in large pieces.
TEST(StreamBuilderTest, GrowingStreamGivesTheSameInAnyPieces) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += Utf8(U"\uFDFA\uFDFA\u200C\u200C\u200C\u0633 ") + SamplesText();
    }
    const auto whole = TextToStream(text);
    for (const std::size_t size : {std::size_t{1}, std::size_t{4096}}) {
        StreamBuilder builder;
        std::string stream;
        for (std::size_t from = 0; from < text.size(); from += size) {
            builder.Append(std::string_view(text).substr(from, size), stream);
        }
        builder.Finish(stream);
        EXPECT_EQ(stream, whole.stream) << size;
        EXPECT_EQ(builder.Unmapped().count, whole.unmapped.count) << size;
    }
    EXPECT_EQ(whole.unmapped.count, 300 * TextToStream(SamplesText()).unmapped.count);
}

// The code set maps back onto itself: each of its characters but the Persian digits (which
// share the codes of the Arabic-Indic ones) gives its own code.
TEST(TextToStreamWholeSetTest, CodeSetMapsToItsOwnCodes) {
    for (std::size_t i = 0; i < kvd::core::CodePointTable.size(); ++i) {
        const char32_t cp = kvd::core::CodePointTable[i];
        const int code = cp >= 0x06F0 && cp <= 0x06F9 ? 178 + static_cast<int>(cp - 0x06F0)
                                                      : 128 + static_cast<int>(i);
        char group[8];
        std::snprintf(group, sizeof group, "%04d", code);
        EXPECT_EQ(TextToStream(Utf8(std::u32string(1, cp))).stream, group)
            << std::hex << static_cast<unsigned>(cp);
    }
}

// Across the Basic Multilingual Plane a character gives whole groups of codes 1-209 but 200,
// or the ZWNJ group, or nothing and is counted: never a NUL, a code 200 or a stray digit.
TEST(TextToStreamWholeSetTest, EveryBmpCharacterGivesGroupsOrIsCounted) {
    const std::regex groups("((0(0[0-9][1-9]|0[1-9][0-9]|1[0-9][0-9]|20[1-9]))|08204)+");
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == '\r' || cp == '\n' || cp == 0x2028 ||
            cp == 0x2029) {
            continue;
        }
        const auto mapping = TextToStream(Utf8(std::u32string(1, cp)));
        if (mapping.unmapped.count == 0) {
            ASSERT_TRUE(std::regex_match(mapping.stream, groups))
                << std::hex << static_cast<unsigned>(cp);
        } else {
            ASSERT_EQ(mapping.unmapped.count, 1u) << std::hex << static_cast<unsigned>(cp);
            ASSERT_EQ(mapping.stream, "") << std::hex << static_cast<unsigned>(cp);
        }
    }
}

// A script of the editor page, as the program folder gets it.
std::string ReadResource(const std::string& name) {
    const std::optional<std::string> text = kvd::test::TryReadBytes(KVD_RESOURCE_DIR "/" + name);
    EXPECT_TRUE(text) << name << " not found";
    return text.value_or(std::string());
}

// The editor page loads its own copy of the table; both must say the same.
TEST(PresentationFormsTest, PageTableMatchesTheLibrary) {
    const std::string js = ReadResource("presentation_forms.js");
    ASSERT_NE(js.find("var KVD_PRESENTATION_FORMS = {"), std::string::npos);
    std::map<char32_t, std::u16string> page;
    const std::regex entry(R"((\d+): \[([\d, ]+)\])");
    for (auto it = std::sregex_iterator(js.begin(), js.end(), entry); it != std::sregex_iterator();
         ++it) {
        std::u16string parts;
        std::stringstream list((*it)[2].str());
        for (std::string part; std::getline(list, part, ',');) {
            parts += static_cast<char16_t>(std::stoul(part));
        }
        page[static_cast<char32_t>(std::stoul((*it)[1].str()))] = parts;
    }
    std::size_t forms = 0;
    for (char32_t cp = 0xFB00; cp < 0x10000; ++cp) {
        const std::u16string_view parts = kvd::core::PresentationFormParts(cp);
        if (!kvd::core::IsPresentationForm(cp)) {
            EXPECT_TRUE(parts.empty()) << std::hex << static_cast<unsigned>(cp);
            continue;
        }
        const auto found = page.find(cp);
        if (parts.empty()) {
            EXPECT_EQ(found, page.end()) << std::hex << static_cast<unsigned>(cp);
        } else {
            ++forms;
            ASSERT_NE(found, page.end()) << std::hex << static_cast<unsigned>(cp);
            EXPECT_EQ(found->second, parts) << std::hex << static_cast<unsigned>(cp);
        }
    }
    EXPECT_EQ(forms, page.size());
    EXPECT_GT(forms, 700u); // the whole of both blocks, not a stub
}

// The editor page maps every character above ASCII through its copy of the code set, beside
// its own rules for line breaks, the zero-width non-joiner and presentation forms; both must
// give the same code for every such character of the Basic Multilingual Plane.
TEST(PageCodeSetTest, PageTableMatchesTheLibrary) {
    const std::string js = ReadResource("code_set.js");
    ASSERT_NE(js.find("var KVD_CODE_SET = {\n  codeOf: {"), std::string::npos);
    std::map<char32_t, int> codeOf;
    const std::regex entry(R"((\d+): (\d+))");
    for (auto it = std::sregex_iterator(js.begin(), js.end(), entry); it != std::sregex_iterator();
         ++it) {
        codeOf[static_cast<char32_t>(std::stoul((*it)[1].str()))] = std::stoi((*it)[2].str());
    }
    std::size_t mapped = 0;
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0x200C || cp == 0x2028 || cp == 0x2029 ||
            kvd::core::IsPresentationForm(cp)) {
            EXPECT_EQ(codeOf.count(cp), 0u) << std::hex << static_cast<unsigned>(cp);
            continue;
        }
        const auto mapping = TextToStream(Utf8(std::u32string(1, cp)));
        const auto found = codeOf.find(cp);
        if (found == codeOf.end()) {
            EXPECT_EQ(mapping.unmapped.count, 1u) << std::hex << static_cast<unsigned>(cp);
            continue;
        }
        ++mapped;
        char group[8];
        std::snprintf(group, sizeof group, "%04d", found->second);
        EXPECT_EQ(mapping.stream, group) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_EQ(mapped, codeOf.size());
    EXPECT_EQ(mapped, 82u); // the 72 characters of codes 128-199 and ten Arabic-Indic digits
}

} // namespace

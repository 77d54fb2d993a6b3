// What a read returns from a stored line and for the names it is given, as the Windows
// profile functions return it, with clsINI's own space trim on top.

#include "settings/cls_ini.h"
#include "settings/ini_profile_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::test::TemporaryFolder;
using kvd::test::WriteBytes;

struct StoredValueCase {
    const char* name;
    // A std::string rather than a const char*, so a line can hold a NUL with bytes after it.
    std::string line;
    std::string expected;
};

// GoogleTest finds this by the type of its argument and prints the name instead of the raw bytes
// of the case.
void PrintTo(const StoredValueCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredValue : public testing::TestWithParam<StoredValueCase> {};

TEST_P(StoredValue, ReadsAsTheProfileFunctionsReturnIt) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[S]\r\n" + GetParam().line + "\r\n");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    // No case stores the word default, so it stands for a key that was not found and differs from
    // a key with an empty value.
    EXPECT_EQ(ini.GetValue("S", "K", "default"), GetParam().expected);
}

const std::string k300 = std::string(300, 'v');

// The results fix the order of the steps: outer blanks go first, then the NUL ends the value, then
// one pair of equal quotes comes off, and the cut to 254 characters comes last. Between quotes,
// 254 letters make 256 characters and still come back whole, while 300 letters lose 46. With a NUL
// before the closing quote, the value ends before its quotes can be paired, so the opening one
// stays. The explicit lengths 7 and 6 keep std::string from stopping at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredValue,
    testing::Values(
        StoredValueCase{"BlanksAroundGo", "K= \t\v\f\x1Av\x1A\f\v\t ", "v"},
        StoredValueCase{"InnerBlanksStay", "K=a \t b", "a \t b"},
        StoredValueCase{"NonBreakingSpaceIsNoBlank", "K=\xA0v\xA0", "\xA0v\xA0"},
        StoredValueCase{"DoubleQuotesComeOff", "K=\"C:\\My Docs\"", "C:\\My Docs"},
        StoredValueCase{"SingleQuotesComeOff", "K='x'", "x"},
        StoredValueCase{"QuotesInsideBlanksComeOff", "K= \t\"\tx\t\"\t ", "\tx\t"},
        StoredValueCase{"OnlyOnePairComesOff", "K='\"x\"'", "\"x\""},
        StoredValueCase{"MismatchedQuotesStay", "K=\"x'", "\"x'"},
        StoredValueCase{"LoneQuoteStays", "K=\"", "\""},
        StoredValueCase{"EmptyQuotesAreAnEmptyValue", "K=\"\"", ""},
        StoredValueCase{"QuoteNotAtTheEndStays", "K=\"x\"y", "\"x\"y"},
        StoredValueCase{"NulEndsTheValue", std::string("K=ab\0cd", 7), "ab"},
        // The blanks go from the whole line first, so the NUL leaves the tab before it.
        StoredValueCase{"NulAfterBlankKeepsTheBlank", std::string("K=x\t\0y", 6), "x\t"},
        StoredValueCase{"NulBeforeClosingQuoteKeepsTheOpeningOne", std::string("K=\"q\0\"", 6),
                        "\"q"},
        StoredValueCase{"EqualsSignsAfterTheFirstStay", "K=a=b", "a=b"},
        StoredValueCase{"EmptyValueIsNotTheDefault", "K=", ""},
        StoredValueCase{"BlanksAroundKeyName", " \tK\v =x", "x"},
        StoredValueCase{"LimitCountsWhatIsLeftAfterBlanks", "K=" + std::string(10, ' ') + k300,
                        std::string(254, 'v')},
        StoredValueCase{"LimitCountsWhatIsLeftAfterQuotes", "K=\"" + std::string(254, 'v') + "\"",
                        std::string(254, 'v')},
        StoredValueCase{"LongQuotedValueIsCut", "K=\"" + k300 + "\"", std::string(254, 'v')},
        StoredValueCase{"EightBitBytes", "K=\xE9\xF1\xFF", "\xE9\xF1\xFF"},
        StoredValueCase{"CommentLineIsNoKey", ";K=x", "default"},
        StoredValueCase{"LineWithoutEqualsIsNoKey", "K", "default"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    std::string section;
    std::string key;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class GivenName : public testing::TestWithParam<NameCase> {};

// Names are trimmed before they are compared, in the file as in the call, so a padded name
// finds its entry and a write with it never adds a second section or key.
TEST_P(GivenName, FindsTheStoredEntryAndWritesIntoIt) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    // Blanks stand inside the brackets and on both sides of the key, so even the exact names match
    // only once the names in the file are trimmed.
    WriteBytes(path, "[ Options ]\r\n\tTextColor =255\r\n");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    EXPECT_EQ(ini.GetValue(GetParam().section, GetParam().key, "0"), "255");
    ASSERT_TRUE(ini.WriteValue(GetParam().section, GetParam().key, "7"));

    EXPECT_EQ(ini.GetAllSections(), (std::vector<std::string>{"Options"}));
    EXPECT_EQ(ini.GetAllKeys("Options"), (std::vector<std::string>{"TextColor"}));
    EXPECT_EQ(ini.GetValue("Options", "TextColor", "0"), "7");
    // The header line is kept with its blanks, while the key line is written afresh without them.
    // The key keeps its stored spelling: a write to textcolor still leaves TextColor=7.
    EXPECT_EQ(kvd::test::ReadBytes(path), "[ Options ]\r\nTextColor=7\r\n");
}

INSTANTIATE_TEST_SUITE_P(Names, GivenName,
                         testing::Values(NameCase{"AsStored", "Options", "TextColor"},
                                         NameCase{"OtherCase", "OPTIONS", "textcolor"},
                                         NameCase{"Spaces", " Options ", "  TextColor "},
                                         NameCase{"TabsAndControlZ", "\tOptions\x1A",
                                                  "\vTextColor\f"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GivenName, PaddedNewNamesAreWrittenTrimmed) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    // The path is given no content first, so the first write has to add the section as well as the
    // key.
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    ASSERT_TRUE(ini.WriteValue(" Convert\t", " FontName ", "Arial"));
    // Padded differently, the name still leads to the section made above. The value 08 is stored
    // as text and keeps its zero.
    ASSERT_TRUE(ini.WriteValue("Convert ", "\tFontSize", "08"));

    EXPECT_EQ(kvd::test::ReadBytes(path), "[Convert]\r\nFontName=Arial\r\nFontSize=08\r\n");
}

} // namespace

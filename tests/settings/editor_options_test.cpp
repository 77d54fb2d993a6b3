// The editor appearance read from [Options]: defaults, the lenient numbers, the table ranges.

#include "settings/editor_options.h"

#include "settings/cls_ini.h"
#include "settings/mod_vars.h"
#include "settings/settings_keys.h"
#include "settings/status_bar_setting.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::settings::EditorOptions;
using kvd::test::TemporaryFolder;
using kvd::test::WriteBytes;

// The four texts are values as the settings file would hold them, in the argument order of
// EditorOptionsFromTexts; the expected numbers follow in the same order.
struct OptionsCase {
    const char* name;
    const char* textColor;
    const char* backgroundColor;
    const char* fontName;
    const char* fontSize;
    // Colours may use the whole 32-bit range, negative ones included; a number that falls outside
    // it once rounded gives the default, 0 for text and 16777215 for background. The text
    // 2147483647.5 rounds to 2147483648, one too many, and so ends as 0.
    std::int32_t expectedTextColor;
    std::int32_t expectedBackgroundColor;
    // Valid name indexes run from 0 to 5 and size indexes from 0 to 4. Outside its range an index
    // becomes the default, 0 or 2, and is not moved to the nearest end: a size of 5 gives 2, not
    // 4.
    std::int16_t expectedFontNameIndex;
    std::int16_t expectedFontSizeIndex;
};

void PrintTo(const OptionsCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorOptionsFromTexts : public testing::TestWithParam<OptionsCase> {};

TEST_P(EditorOptionsFromTexts, ReadsEachValue) {
    const OptionsCase& c = GetParam();
    const EditorOptions options = kvd::settings::EditorOptionsFromTexts(
        c.textColor, c.backgroundColor, c.fontName, c.fontSize);

    EXPECT_EQ(options.textColor, c.expectedTextColor);
    EXPECT_EQ(options.backgroundColor, c.expectedBackgroundColor);
    EXPECT_EQ(options.fontNameIndex, c.expectedFontNameIndex);
    EXPECT_EQ(options.fontSizeIndex, c.expectedFontSizeIndex);
}

// Rounding comes before the range check and takes halves to the even number: 4.5 becomes 4 and is
// kept, 4.6 becomes 5 and falls back to 2, and -0.5 becomes 0, which is in range. Text with no
// leading number reads as 0 rather than as the default. 65539 is 65536 + 3, so an index cut to 16
// bits before the check would wrongly pass as 3.
INSTANTIATE_TEST_SUITE_P(
    Stored, EditorOptionsFromTexts,
    testing::Values(
        OptionsCase{"Defaults", "0", "16777215", "0", "2", 0, 16777215, 0, 2},
        OptionsCase{"LastEntries", "255", "65280", "5", "4", 255, 65280, 5, 4},
        OptionsCase{"FontNameAboveTable", "0", "0", "7", "2", 0, 0, 0, 2},
        OptionsCase{"FontNameBelowTable", "0", "0", "-1", "2", 0, 0, 0, 2},
        OptionsCase{"FontSizeAboveTable", "0", "0", "0", "5", 0, 0, 0, 2},
        OptionsCase{"FontSizeBelowTable", "0", "0", "0", "-1", 0, 0, 0, 2},
        OptionsCase{"HalfwayDownToEven", "0", "0", "0", "2.5", 0, 0, 0, 2},
        OptionsCase{"HalfwayUpToEven", "0", "0", "0", "3.5", 0, 0, 0, 4},
        OptionsCase{"FourAndAHalfIsFour", "0", "0", "0", "4.5", 0, 0, 0, 4},
        OptionsCase{"RoundedAboveTable", "0", "0", "0", "4.6", 0, 0, 0, 2},
        OptionsCase{"NegativeHalfIsZero", "0", "0", "-0.5", "-0.5", 0, 0, 0, 0},
        OptionsCase{"LettersReadAsZero", "red", "white", "abc", "big", 0, 0, 0, 0},
        OptionsCase{"DigitThenLetters", "0", "0", "3abc", "1px", 0, 0, 3, 1},
        OptionsCase{"SpacesAround", " 12 ", "\t34\t", " 3 ", " 1 ", 12, 34, 3, 1},
        OptionsCase{"BeyondSixteenBits", "0", "0", "65539", "-65534", 0, 0, 0, 2},
        OptionsCase{"ColoursTakenAsTheyAre", "-1", "2147483647", "0", "2", -1, 2147483647, 0, 2},
        OptionsCase{"LowestColour", "-2147483648", "0", "0", "2", -2147483647 - 1, 0, 0, 2},
        OptionsCase{"ColoursBeyond32BitsGiveDefaults", "2147483648", "-2147483649", "0", "2", 0,
                    16777215, 0, 2},
        OptionsCase{"ColourRoundingBeyond32Bits", "2147483647.5", "1e300", "0", "2", 0, 16777215, 0,
                    2},
        OptionsCase{"HugeColourGivesDefault", "0", "1e999", "0", "2", 0, 16777215, 0, 2},
        OptionsCase{"ColourWithExponent", "1.6777215e7", "2.5", "0", "2", 16777215, 2, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The file stores just the index, so reordering a table would change the font of settings already
// saved; these entries pin positions 0, 2 and 5 for names and 0, 2 and 4 for sizes.
TEST(EditorOptionsTables, IndexesPickTheirTableEntries) {
    EXPECT_EQ(kvd::settings::EditorOptionsFromTexts("0", "0", "0", "2").fontName,
              "nesf, tahoma, arial");
    EXPECT_EQ(kvd::settings::EditorOptionsFromTexts("0", "0", "0", "2").fontSize, "12 px");
    EXPECT_EQ(kvd::settings::EditorOptionsFromTexts("0", "0", "5", "4").fontName,
              "arial, tahoma, nesf");
    EXPECT_EQ(kvd::settings::EditorOptionsFromTexts("0", "0", "5", "4").fontSize, "15 px");
    EXPECT_EQ(kvd::settings::EditorOptionsFromTexts("0", "0", "2", "0").fontName,
              "tahoma, nesf, arial");
    EXPECT_EQ(kvd::settings::EditorOptionsFromTexts("0", "0", "2", "0").fontSize, "8 px");
}

TEST(ReadEditorOptions, NoFileGivesTheDefaultAppearance) {
    TemporaryFolder folder;
    clsINI ini;
    // The folder missing is never created by the test, so no settings file can come into being
    // when the name is set.
    ini.FileName((folder.Path() / "missing" / "settings.ini").string());

    const EditorOptions options = kvd::settings::ReadEditorOptions(ini);

    EXPECT_EQ(options, (EditorOptions{0, 16777215, 0, 2, "nesf, tahoma, arial", "12 px"}));
}

TEST(ReadEditorOptions, MissingKeysTakeTheirDefaults) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    // Section and key are found despite small letters and the spaces around the equals sign, and
    // 3.5 rounds to index 4, 15 px. TextColor stands under [View], so the text colour keeps its
    // default 0.
    WriteBytes(path, "[options]\r\nfontsize = 3.5 \r\n[View]\r\nTextColor=255\r\n");
    clsINI ini;
    ini.FileName(path);

    const EditorOptions options = kvd::settings::ReadEditorOptions(ini);

    EXPECT_EQ(options, (EditorOptions{0, 16777215, 0, 4, "nesf, tahoma, arial", "15 px"}));
}

TEST(LoadEditorOptions, SetsTheAppearanceGlobalsFromTheSettingsFile) {
    TemporaryFolder folder;
    const auto path = folder.File("Kelvane Persian VGF Editor.ini");
    WriteBytes(path, "[Options]\r\nTextColor=255\r\nBackgroundColor=0\r\nFontName=4\r\n"
                     "FontSize=abc\r\n");
    // LoadEditorOptions takes no argument and reads through the shared gINI, so the test points
    // that object at its own file and puts the old name back at the end.
    const std::string savedFile = modVars::gINI.FileName();
    modVars::gINI.FileName(path);

    modMain::LoadEditorOptions();

    EXPECT_EQ(modVars::gTextColor, 255);
    EXPECT_EQ(modVars::gBackgroundColor, 0);
    EXPECT_EQ(modVars::gFontNameIndex, 4);
    EXPECT_EQ(modVars::gFontName, "arial, nesf, tahoma");
    // Unreadable is 0, which is in range: not the default 2.
    EXPECT_EQ(modVars::gFontSizeIndex, 0);
    EXPECT_EQ(modVars::gFontSize, "8 px");
    modVars::gINI.FileName(savedFile);
}

struct StatusBarCase {
    const char* name;
    const char* line; // the [View] line; empty for none
    bool shown;
};

void PrintTo(const StatusBarCase& c, std::ostream* out) {
    *out << c.name;
}

// gtest registers the parameterised tests as Stored/StatusBarSetting, so the plain TEST with the
// same suite name does not clash with this fixture.
class StatusBarSetting : public testing::TestWithParam<StatusBarCase> {};

TEST_P(StatusBarSetting, OnlyYesShowsTheStatusBar) {
    using namespace kvd::settings;
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    // The [View] header is there in every case, so Missing means a section without the key.
    WriteBytes(path, std::string("[View]\r\n") + GetParam().line + "\r\n");
    clsINI ini;
    ini.FileName(path);

    EXPECT_EQ(kvd::settings::ReadStatusBarShown(ini), GetParam().shown);
}

TEST(StatusBarSetting, WriteThenReadGivesTheSameState) {
    TemporaryFolder folder;
    clsINI ini;
    ini.FileName(folder.File("settings.ini"));
    // Starts with false because a missing key already reads as true; a first write of true would
    // prove nothing.
    for (const bool shown : {false, true, false}) {
        kvd::settings::WriteStatusBarShown(ini, shown);
        EXPECT_EQ(kvd::settings::ReadStatusBarShown(ini), shown);
    }
}

// What the Options dialog writes is what the next start reads, colours beyond 24 bits included.
TEST(EditorOptionsWrite, WriteThenReadGivesTheSameOptions) {
    TemporaryFolder folder;
    clsINI ini;
    ini.FileName(folder.File("settings.ini"));
    // All three go to the same file in turn, so the later ones also show that old values are
    // replaced. The first uses the last index of both tables, the second the first.
    for (const EditorOptions& written : {kvd::settings::EditorOptionsFrom(255, 16777215, 5, 4),
                                         kvd::settings::EditorOptionsFrom(-1, 0x7FFFFFFF, 0, 0),
                                         kvd::settings::EditorOptionsFrom(0x12345678, 42, 3, 1)}) {
        kvd::settings::WriteEditorOptions(ini, written);
        EXPECT_EQ(kvd::settings::ReadEditorOptions(ini), written);
    }
}

TEST(EditorOptionsWrite, AnIndexOutsideItsTableGivesTheDefault) {
    // 6 is one past the last name index and -1 one below the first size index.
    const EditorOptions options = kvd::settings::EditorOptionsFrom(0, 0, 6, -1);
    EXPECT_EQ(options.fontNameIndex, kvd::settings::kDefaultFontNameIndex);
    EXPECT_EQ(options.fontSizeIndex, kvd::settings::kDefaultFontSizeIndex);
    EXPECT_EQ(options.fontName, kvd::settings::kFontFamilies[0]);
}

// A missing key shows the bar but an empty value hides it, and so does yes in small letters.
INSTANTIATE_TEST_SUITE_P(Stored, StatusBarSetting,
                         testing::Values(StatusBarCase{"Missing", "", true},
                                         StatusBarCase{"Yes", "StatusBar=YES", true},
                                         StatusBarCase{"YesWithSpaces", "StatusBar=  YES ", true},
                                         StatusBarCase{"No", "StatusBar=NO", false},
                                         StatusBarCase{"LowerCase", "StatusBar=yes", false},
                                         StatusBarCase{"Empty", "StatusBar=", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

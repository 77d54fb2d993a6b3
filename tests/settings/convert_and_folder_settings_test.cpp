// The [Convert] settings and the file dialogs' folder: defaults, what counts as the preview
// being on, and the lines written.

#include "settings/convert_settings.h"
#include "settings/dialog_folder_setting.h"

#include "settings/cls_ini.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::test::ReadBytes;
using kvd::test::TemporaryFolder;
using kvd::test::WriteBytes;

// The file field is the text put into settings.ini before the read; fontName, fontSize and preview
// are what the read must give. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits or underscores.
struct ConvertCase {
    const char* name;
    const char* file;
    const char* fontName;
    const char* fontSize;
    bool preview;
};

// gtest finds this by argument-dependent lookup and shows the case name in its output.
void PrintTo(const ConvertCase& c, std::ostream* out) {
    *out << c.name;
}

class ConvertSettingsRead : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertSettingsRead, GivesTheStoredValuesOrTheDefaults) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, GetParam().file);
    clsINI ini;
    ini.FileName(path);

    const kvd::settings::ConvertSettings read = kvd::settings::ReadConvertSettings(ini);
    EXPECT_EQ(read.fontName, GetParam().fontName);
    EXPECT_EQ(read.fontSize, GetParam().fontSize);
    EXPECT_EQ(read.preview, GetParam().preview);
}

// Preview counts as on for YES in capitals only, so yes reads as false. OtherSection holds the
// same key names under [Options], and its 3 and 4 must not turn up as font settings.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertSettingsRead,
    testing::Values(
        ConvertCase{"NoFile", "", "", "", false},
        ConvertCase{"Stored", "[Convert]\r\nFontName=Tahoma\r\nFontSize=12\r\nPreview=YES\r\n",
                    "Tahoma", "12", true},
        ConvertCase{"PreviewInSmallLetters", "[Convert]\r\nPreview=yes\r\n", "", "", false},
        ConvertCase{"PreviewOff", "[Convert]\r\nPreview=NO\r\n", "", "", false},
        ConvertCase{"OtherSection", "[Options]\r\nFontName=3\r\nFontSize=4\r\n", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertSettingsWrite, WritesTheConvertSectionAndReadsBack) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    clsINI ini;
    ini.FileName(path);
    kvd::settings::WriteConvertFontName(ini, "DejaVu Sans");
    // The size is stored as text, so the leading zero of 08 has to survive both the write and the
    // read.
    kvd::settings::WriteConvertFontSize(ini, "08");
    kvd::settings::WriteConvertPreview(ini, true);
    EXPECT_EQ(ReadBytes(path),
              "[Convert]\r\nFontName=DejaVu Sans\r\nFontSize=08\r\nPreview=YES\r\n");

    // Replaces the YES line, while both font lines must stay.
    kvd::settings::WriteConvertPreview(ini, false);
    const kvd::settings::ConvertSettings read = kvd::settings::ReadConvertSettings(ini);
    EXPECT_EQ(read.fontName, "DejaVu Sans");
    EXPECT_EQ(read.fontSize, "08");
    EXPECT_FALSE(read.preview);
    // A missing key would read as false too, so the stored NO is checked in the file itself.
    EXPECT_NE(ReadBytes(path).find("Preview=NO\r\n"), std::string::npos);
}

TEST(DialogFolderSetting, ProgramFolderUntilAFolderIsWritten) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    clsINI ini;
    ini.FileName(path);
    EXPECT_EQ(kvd::settings::ReadDialogFolder(ini, "/opt/kelvane"), "/opt/kelvane");

    // The space and the closing slash belong to the folder and must come back unchanged.
    kvd::settings::WriteDialogFolder(ini, "/home/a/My Documents/");
    EXPECT_EQ(ReadBytes(path), "[Settings]\r\nDirectory=/home/a/My Documents/\r\n");
    EXPECT_EQ(kvd::settings::ReadDialogFolder(ini, "/opt/kelvane"), "/home/a/My Documents/");
}

} // namespace

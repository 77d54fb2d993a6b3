// The [View] Language setting: which stored values choose a language, and what a write leaves.

#include "settings/language_setting.h"

#include "settings/cls_ini.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::settings::LanguageChoice;
using kvd::test::TemporaryFolder;

struct LanguageCase {
    const char* name;
    const char* line; // the [View] line; empty for none
    LanguageChoice choice;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageSetting : public testing::TestWithParam<LanguageCase> {};

// An empty line in the case leaves [View] with a blank line and no key, as when no language was
// ever stored.
TEST_P(LanguageSetting, OnlyEnOrFaChoosesALanguage) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    kvd::test::WriteBytes(path, std::string("[View]\r\n") + GetParam().line + "\r\n");
    clsINI ini;
    ini.FileName(path);

    EXPECT_EQ(kvd::settings::ReadLanguageChoice(ini), GetParam().choice);
}

// A language is chosen by en or fa in lower case. The other values here, FA and fa_IR among them,
// give the system's choice rather than the nearest language.
INSTANTIATE_TEST_SUITE_P(
    Stored, LanguageSetting,
    testing::Values(LanguageCase{"Missing", "", LanguageChoice::System},
                    LanguageCase{"English", "Language=en", LanguageChoice::English},
                    LanguageCase{"Persian", "Language=fa", LanguageChoice::Persian},
                    LanguageCase{"Empty", "Language=", LanguageChoice::System},
                    LanguageCase{"Capitals", "Language=FA", LanguageChoice::System},
                    LanguageCase{"Region", "Language=fa_IR", LanguageChoice::System},
                    LanguageCase{"Other", "Language=de", LanguageChoice::System}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

TEST(LanguageSetting, WriteThenReadGivesTheSameChoice) {
    TemporaryFolder folder;
    clsINI ini;
    ini.FileName(folder.File("settings.ini"));
    // Each choice is written over the one before. System has to undo a stored en, and the last
    // Persian shows that the key can be added again after that.
    for (const LanguageChoice choice : {LanguageChoice::Persian, LanguageChoice::English,
                                        LanguageChoice::System, LanguageChoice::Persian}) {
        kvd::settings::WriteLanguageChoice(ini, choice);
        EXPECT_EQ(kvd::settings::ReadLanguageChoice(ini), choice);
    }
    // The system's choice leaves no key behind.
    kvd::settings::WriteLanguageChoice(ini, LanguageChoice::System);
    // Reading the choice back could not show this, since an empty Language= line also reads as
    // System. GetValue tells the two apart: an empty line would give an empty string, an absent
    // key gives the default.
    EXPECT_EQ(ini.GetValue("View", "Language", "missing"), "missing");
}

} // namespace

// A settings file with any line ends, as a text editor on any system writes it, reads and
// changes as the Windows profile functions do: CR LF, a lone CR and a lone LF each end a line.
// The lines a write does not touch keep their own line ends; the lines it writes end in CR LF.

#include "settings/cls_ini.h"
#include "settings/ini_profile_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvd::test::ReadBytes;
using kvd::test::TemporaryFolder;
using kvd::test::WriteBytes;

struct LineEndCase {
    const char* name;
    std::vector<std::string> ends; // the line end after each of the file's five lines
};

void PrintTo(const LineEndCase& c, std::ostream* out) {
    *out << c.name;
}

// The five lines of the file, each followed by its line end.
std::string FileWith(const std::vector<std::string>& ends, const std::string& fontName = "3",
                     bool withTextColor = true, const std::string& added = "") {
    const std::vector<std::string> lines = {"[Options]", "TextColor=255", "FontName=" + fontName,
                                            "[View]", "StatusBar=NO"};
    std::string file;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 1 && !withTextColor) {
            continue;
        }
        file += lines[i] + ends[i];
        if (i == 2) {
            file += added;
        }
    }
    return file;
}

class LineEnds : public testing::TestWithParam<LineEndCase> {
protected:
    void SetUp() override {
        path_ = folder_.File("settings.ini");
        WriteBytes(path_, FileWith(GetParam().ends));
        ini_.FileName(path_);
    }

    TemporaryFolder folder_;
    std::string path_;
    clsINI ini_{MakePortableProfileBackend()};
};

TEST_P(LineEnds, EveryLineReadsOnItsOwn) {
    EXPECT_EQ(ini_.GetValue("Options", "TextColor", "0"), "255");
    EXPECT_EQ(ini_.GetValue("Options", "FontName", "0"), "3");
    EXPECT_EQ(ini_.GetValue("View", "StatusBar", "YES"), "NO");
    EXPECT_EQ(ini_.GetAllSections(), (std::vector<std::string>{"Options", "View"}));
    EXPECT_EQ(ini_.GetAllKeys("Options"), (std::vector<std::string>{"TextColor", "FontName"}));
}

TEST_P(LineEnds, ChangedValueIsRewrittenInPlace) {
    ASSERT_TRUE(ini_.WriteValue("options", "FONTNAME", "5"));

    std::vector<std::string> ends = GetParam().ends;
    ends[2] = "\r\n";
    EXPECT_EQ(ReadBytes(path_), FileWith(ends, "5"));
    EXPECT_EQ(ini_.GetValue("Options", "FontName", "0"), "5");
}

TEST_P(LineEnds, NewKeyFollowsTheLastEntryOfItsSection) {
    ASSERT_TRUE(ini_.WriteValue("Options", "FontSize", "4"));

    EXPECT_EQ(ReadBytes(path_), FileWith(GetParam().ends, "3", true, "FontSize=4\r\n"));
    EXPECT_EQ(ini_.GetValue("View", "StatusBar", "YES"), "NO");
}

TEST_P(LineEnds, DeletedKeyTakesItsLineEndWithIt) {
    ASSERT_TRUE(ini_.DeleteKey("Options", "TextColor"));

    EXPECT_EQ(ReadBytes(path_), FileWith(GetParam().ends, "3", false));
    EXPECT_EQ(ini_.GetValue("Options", "FontName", "0"), "3");
}

INSTANTIATE_TEST_SUITE_P(Files, LineEnds,
                         testing::Values(LineEndCase{"CrLf",
                                                     {"\r\n", "\r\n", "\r\n", "\r\n", "\r\n"}},
                                         LineEndCase{"Lf", {"\n", "\n", "\n", "\n", "\n"}},
                                         LineEndCase{"Cr", {"\r", "\r", "\r", "\r", "\r"}},
                                         LineEndCase{"Mixed", {"\n", "\r", "\r\n", "\n", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The case a Linux editor makes: before, every setting of an LF file fell back to its default
// and a write appended a second copy of its key.
TEST(LineEnds, WriteIntoLfFileKeepsOneCopyOfTheKey) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[Options]\nTextColor=255\nFontName=3\n");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    ASSERT_TRUE(ini.WriteValue("Options", "TextColor", "0"));

    EXPECT_EQ(ReadBytes(path), "[Options]\nTextColor=0\r\nFontName=3\n");
}

} // namespace

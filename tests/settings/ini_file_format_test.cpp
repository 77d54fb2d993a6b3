// The portable store's file handling: edits touch only their own lines, byte for byte; the
// line-end and 8-bit conventions of the settings file; and writes that never damage it.

#include "settings/cls_ini.h"
#include "settings/ini_profile_backend.h"
#include "tests/support/file_bytes.h"
#include "tests/support/reference_file.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using kvd::test::ReadBytes;
using kvd::test::ReferenceBytes;
using kvd::test::TemporaryFolder;
using kvd::test::WriteBytes;

// The tests drive clsINI on the portable backend against real files and judge an edit by the raw
// bytes left on disk, because a value that reads back right can still hide a damaged neighbour.
// The starting bytes come from a reference file or a literal given to WriteBytes; FileName then
// ties the clsINI to the path, and the reads and edits follow. Tests that edit work in a
// TemporaryFolder of their own, so no test sees another's changes. The closing tests put a folder
// in the file's place, take away access or limit the file size, and check what the path holds
// afterwards.
const std::filesystem::path kReferences = KVD_SETTINGS_REFERENCE;

// One edit and the reference file that must result from it. The edit returns clsINI's own success
// flag, which the test requires to be true; expectedFile is a name relative to kReferences.
struct EditCase {
    const char* name;
    std::function<bool(clsINI&)> edit;
    const char* expectedFile;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Without it a failure message would show the struct as raw bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class HandEditedFile : public testing::TestWithParam<EditCase> {};

TEST_P(HandEditedFile, EditChangesOnlyItsOwnLines) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "settings.ini";
    // The edit runs on a copy, since it would otherwise rewrite the reference that the other cases
    // start from.
    std::filesystem::copy_file(kReferences / "hand_edited.ini", path);
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path.string());

    EXPECT_TRUE(GetParam().edit(ini));

    const std::string written = ReadBytes(path);
    EXPECT_EQ(written, ReferenceBytes(kReferences / GetParam().expectedFile, written));
}

// SetValue names the section and key in another case than the file does, so it also covers
// matching without regard to case. The last argument turns each case's name into part of the
// test's name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Edits, HandEditedFile,
    testing::Values(
        EditCase{"SetValue", [](clsINI& ini) { return ini.WriteValue("options", "FONTNAME", "5"); },
                 "hand_edited_set_value.ini"},
        EditCase{"AddKeyAfterLastEntryOfSection",
                 [](clsINI& ini) { return ini.WriteValue("Options", "FontSize", "4"); },
                 "hand_edited_add_key.ini"},
        EditCase{"AddSectionAfterUnendedLastLine",
                 [](clsINI& ini) { return ini.WriteValue("Convert", "FontName", "Arial"); },
                 "hand_edited_add_section.ini"},
        EditCase{"SetValueOfUnendedLastLine",
                 [](clsINI& ini) { return ini.WriteValue("Settings", "Directory", "D:\\"); },
                 "hand_edited_set_last_value.ini"},
        EditCase{"DeleteKey", [](clsINI& ini) { return ini.DeleteKey("Options", "textcolor"); },
                 "hand_edited_delete_key.ini"},
        EditCase{"DeleteSectionEndedByLoneCarriageReturn",
                 [](clsINI& ini) { return ini.DeleteSection("VIEW"); },
                 "hand_edited_delete_section.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandEditedFileReading, ReadsEntriesWhateverTheirSpacingAndLineEnds) {
    clsINI ini(MakePortableProfileBackend());
    ini.FileName((kReferences / "hand_edited.ini").string());

    EXPECT_EQ(ini.GetValue("Options", "TextColor", "0"), "255");
    EXPECT_EQ(ini.GetValue("Options", "BackgroundColor", "0"), "16777215");
    // "[View]" ends with a lone CR: the key after it is in that section.
    EXPECT_EQ(ini.GetValue("View", "StatusBar", "NO"), "YES");
    // A lone LF ends a line as CR LF does: "line" after it is a line of its own, not a key.
    EXPECT_EQ(ini.GetValue("View", "Note", ""), "one");
    EXPECT_EQ(ini.GetAllKeys("View"), (std::vector<std::string>{"StatusBar", "Note"}));
    EXPECT_EQ(ini.GetValue("Settings", "Directory", ""), "C:\\Docs\\");
    EXPECT_EQ(ini.GetAllKeys("Options"),
              (std::vector<std::string>{"TextColor", "BackgroundColor", "FontName"}));
    EXPECT_EQ(ini.GetAllSections(), (std::vector<std::string>{"Options", "View", "Settings"}));
}

// Sections that differ only in case count as repeats. Reads and writes stop at the first one and
// do not merge in the later ones, so "Other", which stands only under "[s]", gives the default.
// The section list still shows both headers, each in its own spelling.
TEST(IniFileLayout, FirstOfRepeatedSectionOrKeyIsUsed) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[S]\r\nK=first\r\nK=second\r\n[s]\r\nK=third\r\nOther=4\r\n");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    EXPECT_EQ(ini.GetValue("S", "K", ""), "first");
    EXPECT_EQ(ini.GetValue("S", "Other", "none"), "none");
    EXPECT_EQ(ini.GetAllSections(), (std::vector<std::string>{"S", "s"}));

    ASSERT_TRUE(ini.WriteValue("S", "K", "new"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=new\r\nK=second\r\n[s]\r\nK=third\r\nOther=4\r\n");
}

// Deletes take one entry at a time, the first one first: a key of the first section of its
// name, then one of a later section of that name; a section delete takes the first section.
TEST(IniFileLayout, DeletesOfRepeatedNamesTakeTheFirstOne) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[S]\r\nK=1\r\nK=2\r\n[X]\r\n[s]\r\nK=3\r\nJ=4\r\n");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    // The three deletes take K=1, then K=2, then K=3 from the later "[s]". Before the third, the
    // read already gives "none" although K=3 is still there: a read looks only in the first
    // section of the name, while a delete goes on to the next.
    ASSERT_TRUE(ini.DeleteKey("S", "K"));
    EXPECT_EQ(ini.GetValue("S", "K", "none"), "2");
    ASSERT_TRUE(ini.DeleteKey("S", "K"));
    EXPECT_EQ(ini.GetValue("S", "K", "none"), "none");
    ASSERT_TRUE(ini.DeleteKey("S", "K"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\n[X]\r\n[s]\r\nJ=4\r\n");

    // "s" removes "[S]", the first match without regard to case, although a later header is
    // spelled exactly so. "[s]" then becomes the first section of its name, which makes its J
    // readable.
    ASSERT_TRUE(ini.DeleteSection("s"));
    EXPECT_EQ(ReadBytes(path), "[X]\r\n[s]\r\nJ=4\r\n");
    EXPECT_EQ(ini.GetValue("S", "J", "none"), "4");
}

// A line with a name and no "=" is a key without a value to the profile functions: a read
// finds it first and gives the default, a list leaves it out, a write gives it its value.
TEST(IniFileLayout, NameWithoutEqualsSignIsAKeyWithoutValue) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[S]\r\n  k\r\nK=later\r\n");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    EXPECT_EQ(ini.GetValue("S", "K", "default"), "default");
    // The one "K" listed comes from "K=later"; the line without a value would have shown up as
    // "k".
    EXPECT_EQ(ini.GetAllKeys("S"), (std::vector<std::string>{"K"}));

    ASSERT_TRUE(ini.WriteValue("S", "K", "v"));
    // The write fills the first matching line, keeps the file's spelling "k" rather than the
    // caller's "K", and drops the two blanks before it.
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=v\r\nK=later\r\n");
    EXPECT_EQ(ini.GetValue("S", "K", "default"), "v");
}

TEST(IniFileLayout, DeletesTrimTheNamesTheyAreGiven) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[S]\r\nK=1\r\nJ=2\r\n[T]\r\nL=3\r\n");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    ASSERT_TRUE(ini.DeleteKey(" s\t", "\tk "));
    ASSERT_TRUE(ini.DeleteSection("  T"));

    EXPECT_EQ(ReadBytes(path), "[S]\r\nJ=2\r\n");
}

TEST(IniFileLayout, DeleteFromMissingFileCreatesNoFile) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);
    // Setting the name creates an empty file, so it has to be removed again before the deletes can
    // meet a missing one.
    std::filesystem::remove(path);

    // Deleting what is not there counts as success, even with no file at all.
    EXPECT_TRUE(ini.DeleteKey("S", "K"));
    EXPECT_TRUE(ini.DeleteSection("S"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(IniFileLayout, NewFileIsCrLfLinesWithoutByteOrderMark) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    ASSERT_TRUE(ini.WriteValue("Options", "TextColor", "255"));
    ASSERT_TRUE(ini.WriteValue("View", "StatusBar", "NO"));
    // This key goes to the end of "[Options]", ahead of the "[View]" section written before it.
    // Its value is the single byte E9, which must reach the file as that one byte and not as a
    // two-byte UTF-8 sequence.
    ASSERT_TRUE(ini.WriteValue("Options", "FontName", "\xE9"));

    EXPECT_EQ(ReadBytes(path),
              "[Options]\r\nTextColor=255\r\nFontName=\xE9\r\n[View]\r\nStatusBar=NO\r\n");
}

// The 20000 entries make a file of 297787 bytes, so a reader or writer with a fixed 64 KB buffer
// would lose lines here.
TEST(IniFileLayout, LargeFileKeepsEveryOtherLine) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    std::string original = "[Big]\r\n";
    for (int i = 0; i < 20000; ++i) {
        original += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    }
    WriteBytes(path, original);
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    ASSERT_TRUE(ini.WriteValue("Big", "Key19999", "x"));
    EXPECT_EQ(ini.GetValue("Big", "Key10000", ""), "10000");

    std::string expected = original;
    // "=19999" is six characters; replacing them with "=x" changes the value of the last line and
    // leaves the digits in its key alone.
    expected.replace(expected.rfind("=19999"), 6, "=x");
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(IniFileWrites, PathThatIsAFolderIsNotReplaced) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "settings.ini");
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(folder.File("settings.ini"));

    EXPECT_FALSE(ini.WriteValue("S", "K", "v"));
    EXPECT_FALSE(ini.DeleteKey("S", "K"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "settings.ini"));
    EXPECT_EQ(ini.GetValue("S", "K", "default"), "default");
}

#ifndef _WIN32
TEST(IniFileWrites, ReadOnlyFileIsLeftAsItWas) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write any file";
    }
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[S]\r\nK=old\r\n");
    // The folder stays writable, so replacing the file by a rename would be allowed by the system.
    // The store must respect the file's own mode and refuse.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    EXPECT_FALSE(ini.WriteValue("S", "K", "new"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=old\r\n");
}

TEST(IniFileWrites, FolderWithoutWriteAccessRewritesTheFileInPlace) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write into any folder";
    }
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    WriteBytes(path, "[S]\r\nK=old\r\n");
    // Without write permission on the folder no new file can be made beside the old one, while the
    // file itself stays writable. The execute bit is needed to reach the file by its path at all.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    EXPECT_TRUE(ini.WriteValue("S", "K", "new"));
    EXPECT_EQ(ReadBytes(path), "[S]\r\nK=new\r\n");
}

// A write that fails half-way (here: the file size limit stops the new file's bytes) leaves
// the file as it was and reports false.
TEST(IniFileWrites, WriteFailingHalfWayLeavesFileIntact) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    const std::string original = "; keep me\r\n[S]\r\nK=old\r\n";
    WriteBytes(path, original);
    clsINI ini(MakePortableProfileBackend());
    ini.FileName(path);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process; when it is ignored, the write past the limit
    // fails with an error the store can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The original's 23 bytes fit under 64, but the new content needs 220. Only the soft limit is
    // lowered, so it can be raised again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so the result is kept and checked only after the
    // limit is restored; a failure report going to a file could otherwise be cut off too.
    const bool written = ini.WriteValue("S", "K", std::string(200, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), original);
    // The one entry counted is settings.ini itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}
#endif

} // namespace

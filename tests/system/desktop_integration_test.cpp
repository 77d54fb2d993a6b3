// The desktop's file type integration: MIME package, desktop entry, icon and template, written
// into a data folder of the test's own.

#include "system/desktop_files.h"
#include "system/desktop_integration.h"
#include "system/file_type.h"
#include "system/xdg_dirs.h"

#include "core/file_io.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kvd::system::DesktopIntegration;

// The error is dropped, so a read that fails shows only as a mismatch in the test that compares
// the text.
std::string ReadText(const fs::path& path) {
    std::string text;
    std::string error;
    kvd::core::ReadFileBytes(path.string(), text, error);
    return text;
}

// Without PATH the stream is empty and the answer is false. Empty entries are skipped:
// "/usr/bin::/bin" looks in two folders. Only a regular file is asked for, not the right to run
// it.
bool OnPath(const std::string& program) {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
        std::error_code ec;
        if (!folder.empty() && fs::is_regular_file(fs::path(folder) / program, ec)) {
            return true;
        }
    }
    return false;
}

// The first bytes of a PNG file of the given width, as far as the icon theme folder needs them.
std::string PngHeader(unsigned width) {
    // The length 16 must be given, because the literal holds zero bytes: without it the string
    // would end after the 8 bytes of the signature. Then come the chunk length, 13, and its type,
    // IHDR.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG numbers have their highest byte first, so a width of 64 is written as 00 00 00 40.
    for (int shift = 24; shift >= 0; shift -= 8) {
        png += static_cast<char>((width >> shift) & 0xFF);
    }
    // The four width bytes, at position 16, are repeated as the height, which makes the picture
    // square. Five zeros fill up the 13 bytes of the chunk; the checksum and the picture data are
    // left out.
    return png + png.substr(16, 4) + std::string(5, '\0');
}

// A program path and the text expected for it in the Exec line, outer quotes included.
struct QuoteCase {
    const char* name;
    std::string path;
    std::string exec;
};

class ExecQuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(ExecQuoteTest, QuotesAsTheDesktopEntrySpecificationAsks) {
    EXPECT_EQ(kvd::system::QuoteExecArgument(GetParam().path), GetParam().exec);
}

// Two rules apply one after the other. Inside quotes a double quote, backtick, dollar or backslash
// gets a backslash; then each backslash is doubled, as in any string value of a desktop entry. So
// a\b becomes a\\b and then a\\\\b, and $ ends up with two backslashes before it. A percent sign
// is doubled because a single one starts a field code such as %f. A semicolon needs nothing.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecQuoteTest,
    testing::Values(QuoteCase{"Plain", "/opt/kvd/editor", R"("/opt/kvd/editor")"},
                    QuoteCase{"Space", "/home/a b/editor", R"("/home/a b/editor")"},
                    QuoteCase{"DoubleQuote", R"(/x/"q"/e)", R"("/x/\\"q\\"/e")"},
                    QuoteCase{"Dollar", "/x/$HOME/e", R"("/x/\\$HOME/e")"},
                    QuoteCase{"Backtick", "/x/`id`/e", R"("/x/\\`id\\`/e")"},
                    QuoteCase{"Backslash", R"(/x/a\b)", R"("/x/a\\\\b")"},
                    QuoteCase{"Percent", "/x/100%/e", R"("/x/100%%/e")"},
                    QuoteCase{"Semicolon", "/x/a;b=c/e", R"("/x/a;b=c/e")"}),
    [](const auto& info) { return std::string(info.param.name); });

// The content of a user-dirs.dirs file and the folder it should give for the home folder /home/u;
// nullopt stands for no templates folder.
struct TemplatesCase {
    const char* name;
    std::string userDirs;
    std::optional<std::string> folder;
};

class TemplatesFolderTest : public testing::TestWithParam<TemplatesCase> {};

TEST_P(TemplatesFolderTest, ReadsTheUsersTemplatesFolder) {
    EXPECT_EQ(kvd::system::TemplatesFolderFrom(GetParam().userDirs, "/home/u"), GetParam().folder);
}

// "$HOME/" names the home folder itself, which is how the folder is switched off.
// XDG_TEMPLATES_DIRS and $HOMEX begin like the names looked for, so comparing only the beginning
// would accept them. A value must be quoted and either absolute or below $HOME. The Escaped and
// LastWins rows also end without a line break.
INSTANTIATE_TEST_SUITE_P(
    UserDirs, TemplatesFolderTest,
    testing::Values(
        TemplatesCase{"BelowHome",
                      "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                      "XDG_TEMPLATES_DIR=\"$HOME/Templates\"\n",
                      "/home/u/Templates"},
        TemplatesCase{"Absolute", "XDG_TEMPLATES_DIR=\"/srv/templates/\"\n", "/srv/templates"},
        TemplatesCase{"Escaped", R"(XDG_TEMPLATES_DIR="$HOME/My \"T\"")", R"(/home/u/My "T")"},
        TemplatesCase{"LastWins", "XDG_TEMPLATES_DIR=\"$HOME/A\"\nXDG_TEMPLATES_DIR=\"$HOME/B\"",
                      "/home/u/B"},
        TemplatesCase{"DisabledAsHome", "XDG_TEMPLATES_DIR=\"$HOME/\"\n", std::nullopt},
        TemplatesCase{"CommentedOut", "# XDG_TEMPLATES_DIR=\"$HOME/T\"\n", std::nullopt},
        TemplatesCase{"Relative", "XDG_TEMPLATES_DIR=\"Templates\"\n", std::nullopt},
        TemplatesCase{"OtherVariable", "XDG_TEMPLATES_DIRS=\"$HOME/T\"\n", std::nullopt},
        TemplatesCase{"NotHome", "XDG_TEMPLATES_DIR=\"$HOMEX/T\"\n", std::nullopt},
        TemplatesCase{"Unquoted", "XDG_TEMPLATES_DIR=$HOME/T\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataHomeTest, FollowsTheBaseDirectorySpecification) {
    // The trailing slash is dropped, so that paths joined to the result have no double slash.
    EXPECT_EQ(kvd::system::DataHomeFrom("/d/share/", "/home/u"), "/d/share");
    // The specification tells programs to ignore a relative path, so this counts as if the
    // variable were not set.
    EXPECT_EQ(kvd::system::DataHomeFrom("relative/share", "/home/u"), "/home/u/.local/share");
    EXPECT_EQ(kvd::system::DataHomeFrom(nullptr, "/home/u/"), "/home/u/.local/share");
    // With neither a variable nor a home folder there is no place to name, and the result is empty
    // rather than "/.local/share".
    EXPECT_EQ(kvd::system::DataHomeFrom("", ""), "");
    EXPECT_EQ(kvd::system::ConfigHomeFrom(nullptr, "/home/u"), "/home/u/.config");
}

TEST(SystemDataDirsTest, FollowsTheBaseDirectorySpecification) {
    using Dirs = std::vector<std::string>;
    EXPECT_EQ(kvd::system::SystemDataDirsFrom("/opt/kvd/share/:/usr/share"),
              (Dirs{"/opt/kvd/share", "/usr/share"}));
    // The relative entry and the empty one between the colons are dropped, and the rest keep their
    // order.
    EXPECT_EQ(kvd::system::SystemDataDirsFrom("relative::/usr/share"), (Dirs{"/usr/share"}));
    const Dirs defaults{"/usr/local/share", "/usr/share"};
    EXPECT_EQ(kvd::system::SystemDataDirsFrom(nullptr), defaults);
    EXPECT_EQ(kvd::system::SystemDataDirsFrom(""), defaults);
    // The defaults also apply when a value is set but no usable entry is left in it.
    EXPECT_EQ(kvd::system::SystemDataDirsFrom("relative"), defaults);
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder and with
// the values from SetUp, and changes just the values it is about.
class DesktopIntegrationTest : public testing::Test {
protected:
    void SetUp() override {
        // Only the templates folder is made beforehand. The data folder is left for the code under
        // test to create, so a test can also tell that nothing was written by its absence.
        fs::create_directories(Templates());
        integration_.extension = "kvd";
        integration_.description = "Kelvane Persian VGF Editor Files";
        integration_.shellNew = true;
        integration_.applicationName = "Kelvane Persian VGF Editor";
        // The space in the path makes the quotes in the Exec line matter. The program is not
        // created: the entry is written without it.
        integration_.executable = "/opt/Kelvane Editor/kelvane-vgf-editor";
        integration_.dataHome = Data().string();
        integration_.templatesFolder = Templates().string();
        integration_.iconFile = (folder_.Path() / "logo.png").string();
        // The width of 64 in the header decides the icon's folder, 64x64.
        kvd::test::WriteBytes(integration_.iconFile, PngHeader(64));
    }

    fs::path Data() const { return folder_.Path() / "data"; }
    fs::path Templates() const { return folder_.Path() / "Templates"; }
    fs::path MimePackage() const { return Data() / "mime/packages/kelvane-vgf-editor.xml"; }
    fs::path Entry() const { return Data() / "applications/kelvane-vgf-editor.desktop"; }
    // The template's name is the description followed by the extension, so a change to either in
    // integration_ changes the file that is expected.
    fs::path Template() const { return Templates() / "Kelvane Persian VGF Editor Files.kvd"; }

    kvd::test::TemporaryFolder folder_;
    DesktopIntegration integration_;
};

TEST_F(DesktopIntegrationTest, WritesMimePackageEntryIconAndTemplate) {
    kvd::system::WriteDesktopIntegration(integration_);

    // Compared as a whole, so any change to the generated text, down to its spaces, has to be made
    // here too.
    EXPECT_EQ(ReadText(MimePackage()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-kvd\">\n"
              "    <comment>Kelvane Persian VGF Editor Files</comment>\n"
              "    <icon name=\"kelvane-vgf-editor\"/>\n"
              "    <glob pattern=\"*.kvd\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    EXPECT_EQ(ReadText(Entry()), "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=Kelvane Persian VGF Editor\n"
                                 "Exec=\"/opt/Kelvane Editor/kelvane-vgf-editor\" %f\n"
                                 "Icon=kelvane-vgf-editor\n"
                                 "Terminal=false\n"
                                 "MimeType=application/x-kvd;\n"
                                 "Categories=Utility;TextEditor;\n"
                                 "Keywords=Farsi;Arabic script;glyph;font;convert;kvd;\n");
    // The size folder comes from the width in the PNG header, and the icon's bytes arrive
    // unchanged.
    EXPECT_EQ(ReadText(Data() / "icons/hicolor/64x64/apps/kelvane-vgf-editor.png"), PngHeader(64));
    // Must stop the test when the file is missing, since file_size would throw in the next line.
    ASSERT_TRUE(fs::is_regular_file(Template()));
    EXPECT_EQ(fs::file_size(Template()), 0u);
}

// An installed package provides the entry, its icon and the MIME type for every user; a copy in
// the user's folders would list the program twice under "Open with".
TEST_F(DesktopIntegrationTest, WhatIsInstalledSystemWideIsNotWrittenAgain) {
    struct Case {
        bool systemEntry;
        bool systemMimeType;
    };
    // The fourth combination, with nothing installed, is what the test above covers.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "entry " << c.systemEntry << ", MIME type " << c.systemMimeType);
        // Files from the round before would otherwise be taken for files written in this one.
        fs::remove_all(Data());
        fs::remove_all(folder_.Path() / "system");
        const fs::path system = folder_.Path() / "system";
        if (c.systemEntry) {
            fs::create_directories(system / "applications");
            kvd::test::WriteBytes(system / "applications/kelvane-vgf-editor.desktop",
                                  "[Desktop Entry]\n");
        }
        if (c.systemMimeType) {
            fs::create_directories(system / "mime/packages");
            kvd::test::WriteBytes(system / "mime/packages/kelvane-vgf-editor.xml",
                                  "<mime-info/>\n");
        }
        // The first folder does not exist, so the search has to go on past it to the second.
        integration_.systemDataDirs = {(folder_.Path() / "elsewhere").string(), system.string()};
        integration_.runUpdaters = false;
        kvd::system::WriteDesktopIntegration(integration_);
        // Entry and icon belong together and depend on the installed entry; the MIME package
        // depends only on the installed MIME package.
        EXPECT_EQ(fs::exists(Entry()), !c.systemEntry);
        EXPECT_EQ(fs::exists(Data() / "icons/hicolor/64x64/apps/kelvane-vgf-editor.png"),
                  !c.systemEntry);
        EXPECT_EQ(fs::exists(MimePackage()), !c.systemMimeType);
        EXPECT_TRUE(fs::exists(Template())); // the New menu's document is the user's own
    }
}

TEST_F(DesktopIntegrationTest, DesktopDatabasesLearnTheType) {
    // The two tools generate the files checked below, so without either of them there would be
    // nothing to look at.
    if (!OnPath("update-mime-database") || !OnPath("update-desktop-database")) {
        GTEST_SKIP() << "shared-mime-info or desktop-file-utils not installed";
    }
    kvd::system::WriteDesktopIntegration(integration_);
    // Lines in globs2 have the form weight:type:pattern. The search begins at the first colon, so
    // the weight does not matter. The files are read straight after the call, so the call may
    // return only when the tools have finished.
    EXPECT_NE(ReadText(Data() / "mime/globs2").find(":application/x-kvd:*.kvd"), std::string::npos);
    EXPECT_NE(ReadText(Data() / "mime/application/x-kvd.xml")
                  .find("<comment>Kelvane Persian VGF Editor Files</comment>"),
              std::string::npos);
    // This cache is what links the type to the entry, and the desktop reads it to find programs
    // for a file.
    EXPECT_NE(ReadText(Data() / "applications/mimeinfo.cache")
                  .find("application/x-kvd=kelvane-vgf-editor.desktop;"),
              std::string::npos);
}

TEST_F(DesktopIntegrationTest, EntryForAnAwkwardProgramPathPassesTheValidator) {
    if (!OnPath("desktop-file-validate")) {
        GTEST_SKIP() << "desktop-file-utils not installed";
    }
    // Puts a space and each character that needs escaping into one path: double quote, dollar,
    // backtick, percent and backslash.
    integration_.executable = R"(/opt/My "Tools" $x `y` 100% a\b/kelvane-vgf-editor)";
    integration_.runUpdaters = false;
    kvd::system::WriteDesktopIntegration(integration_);
    ASSERT_TRUE(fs::exists(Entry()));
    // The shell sees only the path of the entry file, not the awkward program path, which is
    // inside the file. The redirection is needed because popen passes on standard output alone,
    // and the messages should appear in a failure.
    const std::string command = "desktop-file-validate '" + Entry().string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reads to the end before closing, so the validator is not cut off while it still writes.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // pclose gives the wait status, which is 0 only if the command ended normally with exit code
    // 0.
    EXPECT_EQ(::pclose(pipe), 0) << output;
}

TEST_F(DesktopIntegrationTest, SecondRunRewritesNothing) {
    kvd::system::WriteDesktopIntegration(integration_);
    // An hour back is far more than the clock's step, so a file written again would show a
    // different time even when both runs fall into the same moment.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::path& file : {MimePackage(), Entry()}) {
        fs::last_write_time(file, past);
    }
    // From here on the template has content, and a further run must leave it alone.
    kvd::test::WriteBytes(Template(), "the user's own template");

    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_EQ(fs::last_write_time(MimePackage()), past);
    EXPECT_EQ(fs::last_write_time(Entry()), past);
    EXPECT_EQ(ReadText(Template()), "the user's own template");

    // Only the entry names the program, so it alone has to be rewritten; the MIME package keeps
    // its old time.
    integration_.executable = "/usr/local/bin/kelvane-vgf-editor"; // the program has moved
    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_NE(ReadText(Entry()).find("Exec=\"/usr/local/bin/kelvane-vgf-editor\" %f\n"),
              std::string::npos);
    EXPECT_EQ(fs::last_write_time(MimePackage()), past);
}

TEST_F(DesktopIntegrationTest, ShellNewFalseRemovesOnlyAnEmptyTemplate) {
    kvd::system::WriteDesktopIntegration(integration_);
    // Makes sure there was a template to remove; otherwise the check after the second run would
    // prove nothing.
    ASSERT_TRUE(fs::exists(Template()));
    integration_.shellNew = false;
    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_FALSE(fs::exists(Template()));

    // shellNew is still false here. The only difference from the run before is that the file has
    // content, and that is what keeps it.
    kvd::test::WriteBytes(Template(), "kept");
    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_EQ(ReadText(Template()), "kept");
}

TEST_F(DesktopIntegrationTest, NoTemplatesFolderMeansNoTemplate) {
    // A templates folder that does not exist is not created on the user's behalf.
    integration_.templatesFolder = (folder_.Path() / "missing").string();
    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_FALSE(fs::exists(folder_.Path() / "missing"));
    // Without any value the template is left out, but the other files are still written. The
    // existing Templates folder stays empty, so no other place is chosen in its stead.
    integration_.templatesFolder.reset();
    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_TRUE(fs::exists(Entry()));
    EXPECT_TRUE(fs::is_empty(Templates()));
}

TEST_F(DesktopIntegrationTest, ScalableIconGoesToTheScalableFolder) {
    // An SVG has no fixed size, so it goes to "scalable" instead of a folder named after a width.
    integration_.iconFile = (folder_.Path() / "kelvane-vgf-editor.svg").string();
    kvd::test::WriteBytes(integration_.iconFile, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_TRUE(fs::exists(Data() / "icons/hicolor/scalable/apps/kelvane-vgf-editor.svg"));
}

TEST_F(DesktopIntegrationTest, UnsafeValuesWriteNothingInTheirPlace) {
    // Put unescaped into the glob element, this would read as two patterns, "*.kvd" and "*", and
    // the type would claim all files.
    integration_.extension = "kvd\"/><glob pattern=\"*";
    kvd::system::WriteDesktopIntegration(integration_);
    // The extension is part of the type's name, which both the MIME package and the entry contain,
    // so not even the data folder is made.
    EXPECT_FALSE(fs::exists(Data()));

    integration_.extension = "kvd";
    // The line break rules out the MIME package and the template, which is named after the
    // description; the relative program path rules out the entry. The extension is valid again, so
    // these two values alone are the cause.
    integration_.description = "two\nlines";
    integration_.executable = "relative/editor";
    kvd::system::WriteDesktopIntegration(integration_);
    EXPECT_FALSE(fs::exists(MimePackage()));
    EXPECT_FALSE(fs::exists(Entry()));
    // Covers both calls, since nothing has cleared the folder in between.
    EXPECT_TRUE(fs::is_empty(Templates()));
}

TEST(DesktopEntryTest, NamesAnAbsoluteProgramOrOneOnThePath) {
    const auto entry = [](std::string_view executable) {
        return kvd::system::DesktopEntryText("Editor", executable, "kvd");
    };
    // Has to be an ASSERT: the next check dereferences the result, which is empty for a refused
    // program.
    ASSERT_TRUE(entry("kelvane-vgf-editor"));
    EXPECT_NE(entry("kelvane-vgf-editor")->find("Exec=\"kelvane-vgf-editor\" %f\n"),
              std::string::npos);
    EXPECT_TRUE(entry("/usr/bin/kelvane-vgf-editor"));
    // A bare name is looked up on the PATH. With a slash in it a relative path would depend on the
    // current folder, so it is refused.
    EXPECT_FALSE(entry("bin/kelvane-vgf-editor"));
    EXPECT_FALSE(entry(""));
}

TEST_F(DesktopIntegrationTest, DataFolderWithoutWriteAccessIsSilent) {
    // A regular file stands where a folder is needed, so creating "data" below it fails for root
    // too, whom a folder without write permission would not stop.
    const fs::path blocker = folder_.Path() / "not-a-folder";
    kvd::test::WriteBytes(blocker, "x");
    integration_.dataHome = (blocker / "data").string();
    EXPECT_NO_THROW(kvd::system::WriteDesktopIntegration(integration_));
    // The obstacle itself must not be removed or overwritten to make room.
    EXPECT_EQ(ReadText(blocker), "x");
}

TEST(ProgramIconTest, TakesTheIconBesideTheProgram) {
    kvd::test::TemporaryFolder folder;
    const fs::path resource = folder.Path() / "resource";
    // With no resource folder beside the program the answer is an empty string, not an error.
    EXPECT_EQ(kvd::system::ProgramIconFile(folder.Path().string()), "");
    fs::create_directories(resource);
    kvd::test::WriteBytes(resource / "logo.png", PngHeader(128));
    EXPECT_EQ(kvd::system::ProgramIconFile(folder.Path().string()),
              (resource / "logo.png").string());
    // Both icons are there now, and the SVG is chosen over the PNG.
    kvd::test::WriteBytes(resource / "kelvane-vgf-editor.svg", "<svg/>");
    EXPECT_EQ(kvd::system::ProgramIconFile(folder.Path().string()),
              (resource / "kelvane-vgf-editor.svg").string());
}

TEST(RegistrationDesktopTest, RegistrationIntegratesTheRunningProgram) {
    kvd::test::TemporaryFolder folder;
    const fs::path data = folder.Path() / "data";
    const fs::path templates = folder.Path() / "Templates";
    fs::create_directories(folder.Path() / "config");
    fs::create_directories(templates);
    // The templates folder is found through this file, which is looked for in XDG_CONFIG_HOME, so
    // both have to be in place before the registration.
    kvd::test::WriteBytes(folder.Path() / "config/user-dirs.dirs",
                          "XDG_TEMPLATES_DIR=\"" + templates.string() + "\"\n");
    // Keeps what the registration stores inside the temporary folder; the empty value further down
    // ends this.
    modRegistryAccess::SetStoreFolder((folder.Path() / "store").string());
    kvd::test::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", data.string());
    environment.Set("XDG_CONFIG_HOME", (folder.Path() / "config").string());
    // On a machine with the package installed, the entry and the MIME type would be found in the
    // system folders and not written again, and the checks below would fail.
    environment.Set("XDG_DATA_DIRS", (folder.Path() / "system").string()); // nothing installed

    ASSERT_TRUE(
        modFileType::RegisterFileType("kvd", "Documents", "icon,0", "Open", "cmd %1", true, true));
    modRegistryAccess::SetStoreFolder({});

    // The running program is the test itself, so the Exec line must name the test's own path and
    // not the "cmd %1" given above.
    const std::string program = kvd::system::RunningProgramPath();
    ASSERT_FALSE(program.empty());
    EXPECT_NE(ReadText(data / "applications/kelvane-vgf-editor.desktop")
                  .find("Exec=" + kvd::system::QuoteExecArgument(program) + " %f\n"),
              std::string::npos);
    EXPECT_NE(ReadText(data / "mime/packages/kelvane-vgf-editor.xml")
                  .find("<comment>Documents</comment>"),
              std::string::npos);
    // "Documents" was passed as the description, so it gives the MIME comment and, with the
    // extension, the template's name.
    EXPECT_TRUE(fs::exists(templates / "Documents.kvd"));
}

} // namespace

// Our own registry: the ".reg" store file behind the registry calls off Windows.

#include "system/registry_access.h"
#include "system/registry_store.h"
#include "system/startup_registration.h"

#include "core/file_io.h"
#include "tests/support/file_bytes.h"
#include "tests/support/reference_file.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace modRegistryAccess;
using namespace kvd::system;

// The error text is dropped, so callers judge by the returned text alone.
std::string ReadText(const fs::path& path) {
    std::string text;
    std::string error;
    kvd::core::ReadFileBytes(path.string(), text, error);
    return text;
}

// Gives each test a store folder and desktop folders inside one temporary folder. The store folder
// is module-wide state and not part of the fixture, so it has to be set before a test and reset
// after it.
class RegistryStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // Only named here, not created: the first write has to make the folder itself.
        store_ = folder_.Path() / "store";
        SetStoreFolder(store_.string());
        // The desktop integration of a registration stays inside this test's folder.
        environment_.Set("XDG_DATA_HOME", (folder_.Path() / "data").string());
        environment_.Set("XDG_CONFIG_HOME", (folder_.Path() / "config").string());
    }
    // An empty folder brings back the default location, so later tests do not point at a folder
    // that is gone.
    void TearDown() override { SetStoreFolder({}); }

    // Spelled out apart from StoreFilePath, so that the first test can check that function against
    // it.
    fs::path StoreFile() const { return store_ / "classes.reg"; }

    kvd::test::TemporaryFolder folder_;
    kvd::test::ScopedEnvironment environment_;
    fs::path store_;
};

// Compares the complete file with a stored reference, which fixes the order of keys and the line
// ends as well as the values.
TEST_F(RegistryStoreTest, FirstStartWritesTheRegExportFile) {
    ASSERT_TRUE(kvd::system::RegisterStartUpFileType(R"(C:\Program Files\Kelvane Editor\)"));
    EXPECT_EQ(StoreFilePath(), StoreFile().string());
    const std::string store = ReadText(StoreFile());
    EXPECT_EQ(store,
              kvd::test::ReferenceBytes(fs::path(KVD_SYSTEM_REFERENCE) / "first_start.reg", store));
}

TEST_F(RegistryStoreTest, SecondStartLeavesTheFileUntouched) {
    ASSERT_TRUE(kvd::system::RegisterStartUpFileType("/opt/kelvane/"));
    const std::string first = ReadText(StoreFile());
    // Sets the file's time back by an hour. A rewrite with the same bytes would otherwise be able
    // to pass unseen within the resolution of the file system's clock.
    const auto past = fs::last_write_time(StoreFile()) - std::chrono::hours(1);
    fs::last_write_time(StoreFile(), past);

    ASSERT_TRUE(kvd::system::RegisterStartUpFileType("/opt/kelvane/"));
    EXPECT_EQ(ReadText(StoreFile()), first);
    EXPECT_EQ(fs::last_write_time(StoreFile()), past);
    // The store file is the only entry in its folder, so neither a temporary file nor a lock file
    // stays behind there.
    EXPECT_EQ(std::distance(fs::directory_iterator(store_), fs::directory_iterator()), 1);
}

TEST_F(RegistryStoreTest, StoreFolderWithoutWriteAccessLetsStartUpCarryOn) {
    // Root may write anywhere, so the folder lies below a regular file instead.
    const fs::path blocker = folder_.Path() / "not-a-folder";
    // No folder can be created below a regular file, whoever runs the test.
    kvd::test::WriteBytes(blocker, "x");
    SetStoreFolder((blocker / "store").string());
    environment_.Set("XDG_DATA_HOME", (blocker / "data").string());

    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".kvd", &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, nullptr);
    // The registration cannot be stored here, yet start-up still gets true, so a read-only system
    // does not stop the program.
    EXPECT_TRUE(kvd::system::RegisterStartUpFileType("/opt/kelvane/"));
    EXPECT_EQ(ReadText(blocker), "x");
}

// The desktop's icon of the program is the one in the program folder start-up names, not one
// beside the running executable.
TEST_F(RegistryStoreTest, DesktopIconComesFromTheGivenProgramFolder) {
    // Points the system-wide data folders at one that does not exist, so an icon installed on the
    // machine cannot affect the result.
    environment_.Set("XDG_DATA_DIRS", (folder_.Path() / "system").string());
    const fs::path program = folder_.Path() / "program";
    // The source icon exists only in this made-up program folder. Finding it in the user's icon
    // theme afterwards therefore shows which folder it was copied from.
    fs::create_directories(program / "resource");
    kvd::test::WriteBytes(program / "resource" / "kelvane-vgf-editor.svg",
                          "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    ASSERT_TRUE(kvd::system::RegisterStartUpFileType(program.string() + "/"));
    EXPECT_TRUE(
        fs::exists(folder_.Path() / "data/icons/hicolor/scalable/apps/kelvane-vgf-editor.svg"));
}

TEST_F(RegistryStoreTest, UnreadableStoreIsNeverReplaced) {
    // The store path exists but cannot be read as a file. That must not be taken for a store that
    // is merely missing, since starting from an empty one would replace whatever is there.
    fs::create_directories(StoreFile()); // a folder where the file should be
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".kvd", &key), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::is_directory(StoreFile()));
}

TEST_F(RegistryStoreTest, CallsReportTheirFailuresAsWindowsDoes) {
    HKEY shell = nullptr;
    // Creates "kvdfile" on the way to "Shell", which is why two deletions are needed further down.
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "kvdfile\\Shell", &shell), ERROR_SUCCESS);
    const char data[] = "two\r\nlines";
    // The store keeps a string on one line of its file, and text with a line break is refused. The
    // size passed counts the closing null, as the registry API expects.
    EXPECT_EQ(
        RegSetValueExA(shell, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data),
        ERROR_INVALID_PARAMETER);
    // Any type but REG_SZ is refused by this call; the size of 2 is the letter and its closing
    // null.
    EXPECT_EQ(RegSetValueExA(shell, "", 0, REG_SZ + 1, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(nullptr, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(shell), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);

    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "kvdfile"), ERROR_ACCESS_DENIED); // has a subkey
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "kvdfile\\Missing"), ERROR_FILE_NOT_FOUND);
    // The path reads a\\b once the literal is unescaped, so it has an empty name between its two
    // separators.
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "a\\\\b", &shell), ERROR_BAD_PATHNAME);
    // Names are matched without regard to case. The subkey has to go first, because the deletion
    // of its parent was refused above while it existed.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "KVDFILE\\shell"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "kvdfile"), ERROR_SUCCESS);
    // An empty store also shows that the refused calls left no key behind, such as an "a" from the
    // bad path.
    EXPECT_TRUE(RegistryStore::Parse(ReadText(StoreFile())).Keys().empty());
}

TEST_F(RegistryStoreTest, RegistrationKeepsWhatOthersWrote) {
    const std::string others = "Windows Registry Editor Version 5.00\r\n"
                               "; a comment\r\n"
                               "\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                               "\"Count\"=dword:00000002\r\n"
                               "\r\n"
                               "[HKEY_CLASSES_ROOT\\.txt]\r\n"
                               "@=\"txtfile\"\r\n"
                               "\"Data\"=hex:00,01,\\\r\n"
                               "  02\r\n"
                               "\r\n";
    // No registry call has run yet that could have made the folder, and the file has to be in
    // place before the registration.
    fs::create_directories(store_);
    std::string error;
    ASSERT_TRUE(kvd::core::WriteFileAtomically(StoreFile().string(), others, error));
    ASSERT_TRUE(kvd::system::RegisterStartUpFileType("/opt/kelvane/"));
    const std::string text = ReadText(StoreFile());
    // Everything ahead of the first HKEY_CLASSES_ROOT section must be unchanged: the header, the
    // comment and the section of the other root.
    EXPECT_EQ(text.substr(0, text.find("[HKEY_CLASSES_ROOT\\")),
              others.substr(0, others.find("[HKEY_CLASSES_ROOT\\")));
    // The hex value runs over two lines joined by a closing backslash; both lines must survive in
    // their original form.
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\.txt]\r\n@=\"txtfile\"\r\n\"Data\"=hex:00,01,\\\r\n"
                        "  02\r\n"),
              std::string::npos);
    EXPECT_EQ(RegistryStore::Parse(text).FindString("kvdfile\\Shell", ""), "Open");
}

// The store is read once and kept; a change by another program in between is still seen.
TEST_F(RegistryStoreTest, SeesWhatAnotherProgramWroteMeanwhile) {
    HKEY key = nullptr;
    // This first call makes the module load and keep the store, so that there is a remembered
    // state that can go stale.
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "first", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Plays the other program: it parses its own copy, adds a key and replaces the file, all
    // without the registry calls knowing.
    RegistryStore other = RegistryStore::Parse(ReadText(StoreFile()));
    other.CreateKey("theirs");
    std::string error;
    ASSERT_TRUE(kvd::core::WriteFileAtomically(StoreFile().string(), other.Serialize(), error));
    // This call has to notice the new file before it writes. Writing from the remembered state
    // would drop "theirs".
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "second", &key), ERROR_SUCCESS);
    RegCloseKey(key);
    const RegistryStore read = RegistryStore::Parse(ReadText(StoreFile()));
    EXPECT_TRUE(read.HasKey("first"));
    EXPECT_TRUE(read.HasKey("theirs"));
    EXPECT_TRUE(read.HasKey("second"));
}

// Two programs registering at once: the lock keeps either from writing over the other's keys.
TEST_F(RegistryStoreTest, TwoProcessesLoseNoKey) {
    constexpr int kKeys = 200;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        // Both children inherit the store folder set in SetUp and so work on the same file.
        children[child] = ::fork();
        if (children[child] == 0) {
            // An assertion that fails in a child never reaches the parent's test result, so
            // failures are counted and passed on as the exit code. Leaving by _exit keeps the
            // child from returning into the test runner and from flushing output buffers copied
            // from the parent.
            int failures = 0;
            for (int i = 0; i < kKeys; ++i) {
                HKEY key = nullptr;
                const std::string name = "p" + std::to_string(child) + "\\k" + std::to_string(i);
                failures += RegCreateKeyA(HKEY_CLASSES_ROOT, name.c_str(), &key) != ERROR_SUCCESS;
                RegCloseKey(key);
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // The first check rules out a child ended by a signal, for which the exit code has no
        // meaning.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const RegistryStore read = RegistryStore::Parse(ReadText(StoreFile()));
    // Each child creates 200 subkeys and, with the first of them, the parent "p0" or "p1": 2 + 2 *
    // 200 = 402 keys. A single overwritten change would make the number smaller.
    EXPECT_EQ(read.Keys().size(), 2u + 2u * kKeys);
}

TEST_F(RegistryStoreTest, DefaultFolderFollowsTheUsersDataFolder) {
    // Undoes the folder from SetUp, as the default applies only when none is set. The test asks
    // for the path and writes nothing, so the folder need not exist.
    SetStoreFolder({});
    environment_.Set("XDG_DATA_HOME", "/home/someone/data");
    EXPECT_EQ(StoreFilePath(), "/home/someone/data/kelvane-vgf-editor/classes.reg");
}

TEST(RegistryStoreFormatTest, RoundTripsQuotesBackslashesAndKeepsFirstSpelling) {
    RegistryStore store;
    // Creates the missing parents too, so this line gives three keys and the next one adds only
    // "Print": the four counted at the end.
    store.CreateKey("kvdfile\\Shell\\Open");
    store.CreateKey("KVDFILE\\shell\\Print"); // the existing names keep their spelling
    ASSERT_TRUE(store.SetString("kvdfile\\shell\\open", "", R"("C:\A B\x.exe" %1)"));
    ASSERT_TRUE(store.SetString("kvdfile", "Quote\"Name", "\\"));
    // Value names ignore case as well, so this replaces the data of the value above instead of
    // adding a second one.
    ASSERT_TRUE(store.SetString("Kvdfile", "quote\"name", "replaced"));

    const std::string text = store.Serialize();
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\kvdfile\\Shell\\Print]\r\n"), std::string::npos);
    // In the file each quote and each backslash inside a string has a backslash in front of it.
    EXPECT_NE(text.find(R"(@="\"C:\\A B\\x.exe\" %1")"), std::string::npos);

    const RegistryStore read = RegistryStore::Parse(text);
    // Writing out what was read must give the same text, or every start would change the file a
    // little.
    EXPECT_EQ(read.Serialize(), text);
    EXPECT_EQ(read.FindString("KVDFILE\\SHELL\\OPEN", ""), R"("C:\A B\x.exe" %1)");
    EXPECT_EQ(read.FindString("kvdfile", "QUOTE\"NAME"), "replaced");
    EXPECT_EQ(read.Keys().size(), 4u);
}

TEST(RegistryStoreFormatTest, PassesOverWhatItDoesNotKeep) {
    // Mixes line ends on purpose, with a lone carriage return after the ".kvd" section. The string
    // without a closing quote is passed over, while blanks around "@", "=" and the data are
    // accepted. A section with a bad name takes its values with it, so "lost" must not end up
    // under ".kvd".
    const RegistryStore store = RegistryStore::Parse("Windows Registry Editor Version 5.00\n"
                                                     "[HKEY_CURRENT_USER\\Software\\X]\n"
                                                     "@=\"elsewhere\"\n"
                                                     "[HKEY_CLASSES_ROOT\\.kvd]\r"
                                                     "\"Size\"=dword:00000001\n"
                                                     "garbage line\n"
                                                     "@=\"kvdfile\n"
                                                     "  @ = \"kvdfile\"  \n"
                                                     "[HKEY_CLASSES_ROOT\\bad\\\\name]\n"
                                                     "@=\"lost\"\n");
    ASSERT_EQ(store.Keys().size(), 1u);
    EXPECT_EQ(store.Keys()[0].path, ".kvd");
    // The number value is not listed among the values, which hold strings only.
    ASSERT_EQ(store.Keys()[0].values.size(), 1u);
    EXPECT_EQ(store.FindString(".kvd", ""), "kvdfile");
}

// A change rewrites its own lines only: comments, other roots, values of other types and the
// file's own line ends stay as they were.
TEST(RegistryStoreFormatTest, KeepsWhatItDoesNotOwnByteForByte) {
    RegistryStore store = RegistryStore::Parse("Windows Registry Editor Version 5.00\n"
                                               "; exported by hand\n"
                                               "\n"
                                               "[HKEY_CURRENT_USER\\Software\\X]\n"
                                               "@=\"elsewhere\"\n"
                                               "\n"
                                               "[HKEY_CLASSES_ROOT\\.kvd]\n"
                                               "  @ = \"kvdfile\"  \n"
                                               "\"Size\"=dword:00000001\n"
                                               "\"Blob\"=hex:01,02,\\\n"
                                               "  03,04\n"
                                               "; keep me\n"
                                               "\n"
                                               "[HKEY_CLASSES_ROOT\\old]\n"
                                               "@=\"gone\"\n"
                                               "\n"
                                               "[HKEY_CLASSES_ROOT\\zzz]\n"
                                               "\"Other\"=hex(2):41,00\n");
    EXPECT_TRUE(store.SetString(".kvd", "", "kvdfile"));  // held already: the line stays
    // The old value covers two lines, and both must give way to the single new one, or the second
    // would be left as a stray line.
    EXPECT_TRUE(store.SetString(".kvd", "Blob", "text")); // a string now, as the registry does
    EXPECT_TRUE(store.SetString(".kvd", "Content Type", "text/x-kvd"));
    // Adds "kvdfile" as well; both sections are placed by key order, after ".kvd" and before
    // "zzz", and not at the end of the file.
    store.CreateKey("kvdfile\\Shell");
    EXPECT_TRUE(store.SetString("kvdfile\\Shell", "", "Open"));
    // Takes away the section's header, its value and the blank line after it.
    EXPECT_TRUE(store.DeleteKey("old"));
    // Lines that are kept end in a bare line feed as before, while new ones end in a carriage
    // return and line feed. The new value goes below the comment but above the blank line, so it
    // stays within its own section.
    EXPECT_EQ(store.Serialize(), "Windows Registry Editor Version 5.00\n"
                                 "; exported by hand\n"
                                 "\n"
                                 "[HKEY_CURRENT_USER\\Software\\X]\n"
                                 "@=\"elsewhere\"\n"
                                 "\n"
                                 "[HKEY_CLASSES_ROOT\\.kvd]\n"
                                 "  @ = \"kvdfile\"  \n"
                                 "\"Size\"=dword:00000001\n"
                                 "\"Blob\"=\"text\"\n"
                                 "; keep me\n"
                                 "\"Content Type\"=\"text/x-kvd\"\r\n"
                                 "\n"
                                 "[HKEY_CLASSES_ROOT\\kvdfile]\r\n"
                                 "\r\n"
                                 "[HKEY_CLASSES_ROOT\\kvdfile\\Shell]\r\n"
                                 "@=\"Open\"\r\n"
                                 "\r\n"
                                 "[HKEY_CLASSES_ROOT\\zzz]\n"
                                 "\"Other\"=hex(2):41,00\n");
}

TEST(RegistryStoreFormatTest, SubkeysFollowTheirKeyInTreeOrder) {
    RegistryStore store;
    store.CreateKey("a.b");
    // Creates "a" as the parent, so the "A" that follows finds the key present and its spelling
    // stays lower case.
    store.CreateKey("a\\z");
    store.CreateKey("A");
    store.CreateKey("a\\b\\c");
    std::vector<std::string> paths;
    for (const auto& key : store.Keys()) {
        paths.push_back(key.path);
    }
    // A plain comparison of the paths would put "a.b" ahead of "a\b", since a dot sorts before a
    // backslash. Tree order finishes everything below "a" first.
    EXPECT_EQ(paths, (std::vector<std::string>{"a", "a\\b", "a\\b\\c", "a\\z", "a.b"}));
    EXPECT_TRUE(store.HasSubkeys("a"));
    // A key without children must say so even though "a", which begins the same way, has some.
    EXPECT_FALSE(store.HasSubkeys("a.b"));
    EXPECT_FALSE(store.HasSubkeys("a\\z"));
}

} // namespace

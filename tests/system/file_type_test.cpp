// The document type's registry entries, read back from where the registration wrote them: the
// Windows registry, or our own store elsewhere.

#include "system/file_type.h"
#include "system/startup_registration.h"

#include "registry_probe.h"
#include "tests/support/temporary_folder.h"
#ifndef _WIN32
#include "tests/support/scoped_environment.h"
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvd::test::registry_probe::Entries;
using kvd::test::registry_probe::kKeyMarker;

// Both trees that a registration writes. Remove and Read work on these roots alone, so an entry
// written under any other key would go unnoticed by the tests here.
const std::vector<std::string> kRoots = {".kvd", "kvdfile"};
// The trailing backslash is needed: StartUpEntries joins folder and program name by plain
// concatenation.
const std::string kFirstFolder = R"(C:\Program Files\Kelvane Editor\)";
const std::string kSecondFolder = R"(D:\Tools\)";

// The entries of a registration from a program folder, as start-up makes it.
Entries StartUpEntries(const std::string& appPath) {
    const std::string program = appPath + "Kelvane Persian VGF Editor.exe";
    return {
        {".kvd", kKeyMarker},
        {".kvd : @", "kvdfile"},
        {".kvd\\ShellNew", kKeyMarker},
        {".kvd\\ShellNew : NullFile", ""},
        {"kvdfile", kKeyMarker},
        {"kvdfile : @", "Kelvane Persian VGF Editor Files"},
        {"kvdfile\\DefaultIcon", kKeyMarker},
        {"kvdfile\\DefaultIcon : @", program + ",0"},
        {"kvdfile\\QuickView", kKeyMarker},
        {"kvdfile\\QuickView : @", "*"},
        {"kvdfile\\Shell", kKeyMarker},
        {"kvdfile\\Shell : @", "Open"},
        {"kvdfile\\Shell\\Open", kKeyMarker},
        {"kvdfile\\Shell\\Open : @", "&Open"},
        {"kvdfile\\Shell\\Open\\command", kKeyMarker},
        {"kvdfile\\Shell\\Open\\command : @", "\"" + program + "\" %1"},
    };
}

// Drops a key together with its values and subkeys, because every one of those paths starts with
// the key's own path: ".kvd\ShellNew" also takes away ".kvd\ShellNew : NullFile". It is a plain
// prefix test, so a sibling key whose name merely begins with the same text would go as well.
Entries Without(Entries entries, const std::string& key) {
    std::erase_if(entries, [&](const auto& entry) { return entry.first.rfind(key, 0) == 0; });
    return entries;
}

class FileTypeTest : public testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        // The store and the desktop's folders of this test only.
        modRegistryAccess::SetStoreFolder((folder_.Path() / "store").string());
        // Off Windows a registration also writes desktop files, which follow these two variables.
        // Without them a test run would write into the data and configuration folders of the user
        // who runs it.
        environment_.Set("XDG_DATA_HOME", (folder_.Path() / "data").string());
        environment_.Set("XDG_CONFIG_HOME", (folder_.Path() / "config").string());
#endif
        // On Windows the keys are in the real registry, where an interrupted run may have left
        // them; elsewhere this call does nothing, as the store folder is new.
        kvd::test::registry_probe::Remove(kRoots);
    }
    void TearDown() override {
        // Runs after a failed ASSERT too, so that no test leaves its registration to the next one.
        kvd::test::registry_probe::Remove(kRoots);
#ifndef _WIN32
        modRegistryAccess::SetStoreFolder({});
#endif
    }

    // Registers with the values start-up would use for this folder, but leaves both flags open to
    // the test. They default to true here, whereas RegisterFileType takes left-out flags as false.
    static bool RegisterFrom(const std::string& appPath, bool shellNew = true,
                             bool quickView = true) {
        const auto r = kvd::system::StartUpRegistration(appPath);
        return modFileType::RegisterFileType(r.extension, r.description, r.icon, r.verb, r.command,
                                             shellNew, quickView);
    }

    kvd::test::TemporaryFolder folder_;
#ifndef _WIN32
    kvd::test::ScopedEnvironment environment_;
#endif
};

TEST_F(FileTypeTest, FirstStartWritesEveryEntry) {
    // Goes through the start-up call itself and not RegisterFrom. The expected entries hold
    // ShellNew and QuickView, so this also checks the flags that start-up passes.
    EXPECT_TRUE(kvd::system::RegisterStartUpFileType(kFirstFolder));
    EXPECT_EQ(kvd::test::registry_probe::Read(kRoots), StartUpEntries(kFirstFolder));
}

TEST_F(FileTypeTest, SecondStartFromAnotherFolderRewritesOnlyIconAndCommand) {
    ASSERT_TRUE(RegisterFrom(kFirstFolder));
    ASSERT_TRUE(RegisterFrom(kSecondFolder));

    // Starts from the first folder's entries and changes the two values that contain the program
    // path. Comparing whole maps also catches an entry that was added or lost.
    Entries expected = StartUpEntries(kFirstFolder);
    expected["kvdfile\\DefaultIcon : @"] = kSecondFolder + "Kelvane Persian VGF Editor.exe,0";
    expected["kvdfile\\Shell\\Open\\command : @"] =
        "\"" + kSecondFolder + "Kelvane Persian VGF Editor.exe\" %1";
    EXPECT_EQ(kvd::test::registry_probe::Read(kRoots), expected);
}

TEST_F(FileTypeTest, SecondStartFromTheSameFolderChangesNothing) {
    ASSERT_TRUE(RegisterFrom(kFirstFolder));
    const Entries first = kvd::test::registry_probe::Read(kRoots);
    ASSERT_TRUE(RegisterFrom(kFirstFolder));
    EXPECT_EQ(kvd::test::registry_probe::Read(kRoots), first);
}

TEST_F(FileTypeTest, VerbOfTwoWordsNamesItsKeyWithAnUnderscore) {
    ASSERT_TRUE(modFileType::RegisterFileType("kvd", "Documents", "icon,0", "Open Read Only",
                                              "viewer %1", true, true));
    // A missing entry makes at() throw, which gtest reports as a failure of this test.
    const Entries entries = kvd::test::registry_probe::Read(kRoots);
    EXPECT_EQ(entries.at("kvdfile\\Shell : @"), "Open_Read_Only");
    EXPECT_EQ(entries.at("kvdfile\\Shell\\Open_Read_Only : @"), "&Open Read Only");
    EXPECT_EQ(entries.at("kvdfile\\Shell\\Open_Read_Only\\command : @"), "viewer %1");
    // The verb must not be cut at its first blank, which would give a key named just "Open".
    EXPECT_EQ(entries.count("kvdfile\\Shell\\Open"), 0u);
}

struct FlagCase {
    const char* name;
    bool shellNew;
    bool quickView;
    // The keys that must be absent once the flags of this case are applied.
    std::vector<std::string> removed;
};

class FileTypeFlagTest : public FileTypeTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(FileTypeFlagTest, FlagFalseDeletesOnlyItsKey) {
    // The first registration sets both flags, so the second one has existing keys to delete.
    ASSERT_TRUE(RegisterFrom(kFirstFolder));
    EXPECT_TRUE(RegisterFrom(kFirstFolder, GetParam().shellNew, GetParam().quickView));
    Entries expected = StartUpEntries(kFirstFolder);
    for (const std::string& key : GetParam().removed) {
        expected = Without(expected, key);
    }
    EXPECT_EQ(kvd::test::registry_probe::Read(kRoots), expected);
}

// Here the keys to be deleted were never written, and deleting nothing must not turn the result
// into a failure.
TEST_P(FileTypeFlagTest, FlagFalseOnACleanSystemStillSucceeds) {
    EXPECT_TRUE(RegisterFrom(kFirstFolder, GetParam().shellNew, GetParam().quickView));
    Entries expected = StartUpEntries(kFirstFolder);
    for (const std::string& key : GetParam().removed) {
        expected = Without(expected, key);
    }
    EXPECT_EQ(kvd::test::registry_probe::Read(kRoots), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FileTypeFlagTest,
    testing::Values(FlagCase{"ShellNewFalse", false, true, {".kvd\\ShellNew"}},
                    FlagCase{"QuickViewFalse", true, false, {"kvdfile\\QuickView"}},
                    FlagCase{"BothFalse", false, false, {".kvd\\ShellNew", "kvdfile\\QuickView"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTypeTest, FlagsLeftOutCountAsFalse) {
    const auto r = kvd::system::StartUpRegistration(kFirstFolder);
    // Writes both optional keys first; otherwise their absence at the end would prove nothing.
    ASSERT_TRUE(RegisterFrom(kFirstFolder));
    EXPECT_TRUE(
        modFileType::RegisterFileType(r.extension, r.description, r.icon, r.verb, r.command));
    EXPECT_EQ(
        kvd::test::registry_probe::Read(kRoots),
        Without(Without(StartUpEntries(kFirstFolder), ".kvd\\ShellNew"), "kvdfile\\QuickView"));
}

} // namespace

// Our own registry: the ".reg" store file behind the registry calls off Windows.

#include "system/registry_access.h"
#include "system/registry_store.h"
#include "system/startup_registration.h"

#include "core/file_io.h"
#include "scoped_environment.h"
#include "settings/mod_vars.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace modRegistryAccess;

std::string ReadText(const fs::path& path) {
    std::string text;
    std::string error;
    modFunctions::ReadFileBytes(path.string(), text, error);
    return text;
}

class RegistryStoreTest : public testing::Test {
protected:
    void SetUp() override {
        store_ = folder_.Path() / "store";
        SetStoreFolder(store_.string());
        // The desktop integration of a registration stays inside this test's folder.
        environment_.Set("XDG_DATA_HOME", (folder_.Path() / "data").string());
        environment_.Set("XDG_CONFIG_HOME", (folder_.Path() / "config").string());
    }
    void TearDown() override { SetStoreFolder({}); }

    fs::path StoreFile() const { return store_ / "classes.reg"; }

    testing_support::TemporaryFolder folder_;
    testing_support::ScopedEnvironment environment_;
    fs::path store_;
};

TEST_F(RegistryStoreTest, FirstStartWritesTheRegExportFile) {
    modVars::gAppPath = R"(C:\Program Files\Kelvane Editor\)";
    ASSERT_TRUE(modFileType::RegisterProgramFileType());
    EXPECT_EQ(StoreFilePath(), StoreFile().string());
    EXPECT_EQ(ReadText(StoreFile()), ReadText(fs::path(KVD_SYSTEM_TEST_DATA) / "first_start.reg"));
}

TEST_F(RegistryStoreTest, SecondStartLeavesTheFileUntouched) {
    modVars::gAppPath = "/opt/kelvane/";
    ASSERT_TRUE(modFileType::RegisterProgramFileType());
    const std::string first = ReadText(StoreFile());
    const auto past = fs::last_write_time(StoreFile()) - std::chrono::hours(1);
    fs::last_write_time(StoreFile(), past);

    ASSERT_TRUE(modFileType::RegisterProgramFileType());
    EXPECT_EQ(ReadText(StoreFile()), first);
    EXPECT_EQ(fs::last_write_time(StoreFile()), past);
    EXPECT_EQ(std::distance(fs::directory_iterator(store_), fs::directory_iterator()), 1);
}

TEST_F(RegistryStoreTest, StoreFolderWithoutWriteAccessLetsStartUpCarryOn) {
    // Root may write anywhere, so the folder lies below a regular file instead.
    const fs::path blocker = folder_.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    SetStoreFolder((blocker / "store").string());
    environment_.Set("XDG_DATA_HOME", (blocker / "data").string());

    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".kvd", &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(key, nullptr);
    modVars::gAppPath = "/opt/kelvane/";
    EXPECT_TRUE(modFileType::RegisterProgramFileType());
    EXPECT_EQ(ReadText(blocker), "x");
}

TEST_F(RegistryStoreTest, UnreadableStoreIsNeverReplaced) {
    fs::create_directories(StoreFile()); // a folder where the file should be
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".kvd", &key), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::is_directory(StoreFile()));
}

TEST_F(RegistryStoreTest, CallsReportTheirFailuresAsWindowsDoes) {
    HKEY shell = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "kvdfile\\Shell", &shell), ERROR_SUCCESS);
    const char data[] = "two\r\nlines";
    EXPECT_EQ(
        RegSetValueExA(shell, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data),
        ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(shell, "", 0, REG_SZ + 1, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(nullptr, "", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(shell), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);

    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "kvdfile"), ERROR_ACCESS_DENIED); // has a subkey
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "kvdfile\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "a\\\\b", &shell), ERROR_BAD_PATHNAME);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "KVDFILE\\shell"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "kvdfile"), ERROR_SUCCESS);
    EXPECT_TRUE(RegistryStore::Parse(ReadText(StoreFile())).Keys().empty());
}

TEST_F(RegistryStoreTest, DefaultFolderFollowsTheUsersDataFolder) {
    SetStoreFolder({});
    environment_.Set("XDG_DATA_HOME", "/home/someone/data");
    EXPECT_EQ(StoreFilePath(), "/home/someone/data/kelvane-vgf-editor/classes.reg");
}

TEST(RegistryStoreFormatTest, RoundTripsQuotesBackslashesAndKeepsFirstSpelling) {
    RegistryStore store;
    store.CreateKey("kvdfile\\Shell\\Open");
    store.CreateKey("KVDFILE\\shell\\Print"); // the existing names keep their spelling
    ASSERT_TRUE(store.SetString("kvdfile\\shell\\open", "", R"("C:\A B\x.exe" %1)"));
    ASSERT_TRUE(store.SetString("kvdfile", "Quote\"Name", "\\"));
    ASSERT_TRUE(store.SetString("Kvdfile", "quote\"name", "replaced"));

    const std::string text = store.Serialize();
    EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\kvdfile\\Shell\\Print]\r\n"), std::string::npos);
    EXPECT_NE(text.find(R"(@="\"C:\\A B\\x.exe\" %1")"), std::string::npos);

    const RegistryStore read = RegistryStore::Parse(text);
    EXPECT_EQ(read.Serialize(), text);
    EXPECT_EQ(read.FindString("KVDFILE\\SHELL\\OPEN", ""), R"("C:\A B\x.exe" %1)");
    EXPECT_EQ(read.FindString("kvdfile", "QUOTE\"NAME"), "replaced");
    EXPECT_EQ(read.Keys().size(), 4u);
}

TEST(RegistryStoreFormatTest, PassesOverWhatItDoesNotKeep) {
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
    ASSERT_EQ(store.Keys()[0].values.size(), 1u);
    EXPECT_EQ(store.FindString(".kvd", ""), "kvdfile");
}

TEST(RegistryStoreFormatTest, SubkeysFollowTheirKeyInTreeOrder) {
    RegistryStore store;
    store.CreateKey("a.b");
    store.CreateKey("a\\z");
    store.CreateKey("A");
    store.CreateKey("a\\b\\c");
    std::vector<std::string> paths;
    for (const auto& key : store.Keys()) {
        paths.push_back(key.path);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"a", "a\\b", "a\\b\\c", "a\\z", "a.b"}));
    EXPECT_TRUE(store.HasSubkeys("a"));
    EXPECT_FALSE(store.HasSubkeys("a.b"));
    EXPECT_FALSE(store.HasSubkeys("a\\z"));
}

} // namespace

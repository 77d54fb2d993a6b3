// clsINI over its store: the file name, and the calls it makes, which a store built on the
// platform's profile functions receives unchanged.

#include "settings/cls_ini.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using kvd::test::ReadBytes;
using kvd::test::TemporaryFolder;
using kvd::test::WriteBytes;

TEST(clsINIFileName, MissingFileIsCreatedEmpty) {
    TemporaryFolder folder;
    const auto path = folder.File("Kelvane Persian VGF Editor.ini");
    clsINI ini;

    ini.FileName(path);

    EXPECT_EQ(ini.FileName(), path);
    // Fatal, because file_size would throw if the file were missing.
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(clsINIFileName, ExistingFileIsLeftAsItWas) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    // There is no line end after the last value, so a byte added on opening would show.
    WriteBytes(path, "[Options]\r\nTextColor=255");
    clsINI ini;

    ini.FileName(path);

    EXPECT_EQ(ReadBytes(path), "[Options]\r\nTextColor=255");
}

TEST(clsINIFileName, NameInMissingFolderIsKeptAndReadsGiveDefaults) {
    TemporaryFolder folder;
    // The folder is never made, so the file cannot be created. The name is kept all the same:
    // reads fall back to the given default and a write returns false.
    const auto path = (folder.Path() / "missing" / "settings.ini").string();
    clsINI ini;

    ini.FileName(path);

    EXPECT_EQ(ini.FileName(), path);
    EXPECT_EQ(ini.GetValue("Options", "FontSize", "2"), "2");
    EXPECT_FALSE(ini.WriteValue("Options", "FontSize", "3"));
}

// One profile-function call as clsINI made it; a null pointer is kept as "no argument".
struct RecordedCall {
    std::optional<std::string> section, key, value;
    std::uint32_t bufferSize = 0;
    bool bufferWasZeroed = false;
    std::string fileName;
};

// Records the calls; answers a value read with a spaced value and a list read with two names.
class RecordingBackend final : public IniProfileBackend {
public:
    // The list is held by reference because clsINI takes ownership of the backend. Each test
    // declares it before the clsINI object, so it outlives the backend.
    RecordingBackend(std::vector<RecordedCall>& calls, bool writeResult)
        : calls_(calls), writeResult_(writeResult) {}

    std::uint32_t GetString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, std::uint32_t bufferSize, const char* fileName) override {
        RecordedCall call{Optional(section), Optional(key), Optional(defaultValue),
                          bufferSize,        true,          fileName};
        // Has to run before the reply is copied in, and reads all bufferSize bytes, so the caller
        // must own that many.
        for (std::uint32_t i = 0; i < bufferSize; ++i) {
            call.bufferWasZeroed = call.bufferWasZeroed && buffer[i] == '\0';
        }
        calls_.push_back(call);
        // Only a null section or key marks a list read; an empty key, as GetAllSections passes,
        // still counts as given. The length 6 keeps the NULs inside the list, which a plain
        // literal would lose. The blanks at both ends are there for clsINI to trim, giving "a
        // value" and the names a and b.
        const std::string reply =
            section && key ? std::string("  a value  ") : std::string(" a\0b\0 ", 6);
        // The copy is not limited by bufferSize; the replies, of 11 and 6 bytes, fit the 255 the
        // tests expect. No terminator is written, so a text ends at the zeros already in the
        // buffer.
        std::memcpy(buffer, reply.data(), reply.size());
        return static_cast<std::uint32_t>(reply.size());
    }

    bool WriteString(const char* section, const char* key, const char* value,
                     const char* fileName) override {
        calls_.push_back({Optional(section), Optional(key), Optional(value), 0, false, fileName});
        return writeResult_;
    }

private:
    // Building a std::string from a null pointer is undefined, and the tests must tell null from
    // "", since the two mean different calls.
    static std::optional<std::string> Optional(const char* text) {
        return text ? std::optional<std::string>(text) : std::nullopt;
    }

    std::vector<RecordedCall>& calls_;
    bool writeResult_;
};

TEST(clsINICalls, ReadsPassTheProfileArgumentsAndA255CharacterBuffer) {
    TemporaryFolder folder;
    const auto path = folder.File("settings.ini");
    std::vector<RecordedCall> calls;
    clsINI ini(std::make_unique<RecordingBackend>(calls, true));
    ini.FileName(path);

    EXPECT_EQ(ini.GetValue("Options", "TextColor", "0"), "a value");
    EXPECT_EQ(ini.GetAllSections(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ini.GetAllKeys("Options"), (std::vector<std::string>{"a", "b"}));

    // Fatal, so the indexing below stays in range. It also shows that setting the file name made
    // no profile call.
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.bufferSize, 255u);
        EXPECT_TRUE(call.bufferWasZeroed);
        EXPECT_EQ(call.fileName, path);
    }
    EXPECT_EQ(calls[0].section, "Options");
    EXPECT_EQ(calls[0].key, "TextColor");
    EXPECT_EQ(calls[0].value, "0");
    // Listing sections passes a null section, and listing keys passes the section with a null key;
    // the arguments that are not null but unused are empty strings.
    EXPECT_EQ(calls[1].section, std::nullopt);
    EXPECT_EQ(calls[1].key, "");
    EXPECT_EQ(calls[1].value, "");
    EXPECT_EQ(calls[2].section, "Options");
    EXPECT_EQ(calls[2].key, std::nullopt);
    EXPECT_EQ(calls[2].value, "");
}

TEST(clsINICalls, WritesAndDeletionsPassTheProfileArguments) {
    std::vector<RecordedCall> calls;
    clsINI ini(std::make_unique<RecordingBackend>(calls, true));

    EXPECT_TRUE(ini.WriteValue("View", "StatusBar", "NO"));
    EXPECT_TRUE(ini.DeleteSection("View"));
    EXPECT_TRUE(ini.DeleteKey("View", "StatusBar"));

    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].section, "View");
    EXPECT_EQ(calls[0].key, "StatusBar");
    EXPECT_EQ(calls[0].value, "NO");
    EXPECT_EQ(calls[1].section, "View");
    // A null key asks the profile function to remove the whole section, while a null value, as in
    // the last call, removes one key. Mixing up null and "" would delete too much or write an
    // empty value.
    EXPECT_EQ(calls[1].key, std::nullopt);
    EXPECT_EQ(calls[1].value, "");
    EXPECT_EQ(calls[2].section, "View");
    EXPECT_EQ(calls[2].key, "StatusBar");
    EXPECT_EQ(calls[2].value, std::nullopt);
}

TEST(clsINICalls, FailedWriteOfTheStoreIsReportedAsFalse) {
    std::vector<RecordedCall> calls;
    clsINI ini(std::make_unique<RecordingBackend>(calls, false));

    EXPECT_FALSE(ini.WriteValue("View", "StatusBar", "NO"));
    EXPECT_FALSE(ini.DeleteSection("View"));
    EXPECT_FALSE(ini.DeleteKey("View", "StatusBar"));
}

struct RefusedCase {
    const char* name;
    // Takes the clsINI object as an argument, so that writes and both kinds of deletion can share
    // one test.
    std::function<bool(clsINI&)> call;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedCall : public testing::TestWithParam<RefusedCase> {};

// A call that would add lines to the file or change what one of its lines is never reaches
// the store.
TEST_P(RefusedCall, ReturnsFalseAndNeverReachesTheStore) {
    std::vector<RecordedCall> calls;
    // This store would answer true, so a false result can only come from clsINI itself.
    clsINI ini(std::make_unique<RecordingBackend>(calls, true));

    EXPECT_FALSE(GetParam().call(ini));
    EXPECT_TRUE(calls.empty());
}

// Built by count, because a string made from a literal would end at the NUL and come out empty.
const std::string kNul(1, '\0');

// Each text would be read back as something else. "NO\r\n[X]" would add a section line, "View]x"
// would close its header early, and a key starting with "[" or ";" would turn into a header or a
// comment, even after blanks. "Status=Bar" would read as key Status with a value starting at Bar.
// A NUL cuts a C string short, so deleting "Status", NUL, "Bar" would remove the key Status.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedCall,
    testing::Values(
        RefusedCase{"LineEndsInValue",
                    [](clsINI& ini) { return ini.WriteValue("View", "StatusBar", "NO\r\n[X]"); }},
        RefusedCase{"CrInKeyOfDelete",
                    [](clsINI& ini) { return ini.DeleteKey("View", "Status\rBar"); }},
        RefusedCase{"LfInSectionOfDelete", [](clsINI& ini) { return ini.DeleteSection("Vi\new"); }},
        RefusedCase{"BracketInSection",
                    [](clsINI& ini) { return ini.WriteValue("View]x", "StatusBar", "NO"); }},
        RefusedCase{"BracketInSectionOfDelete",
                    [](clsINI& ini) { return ini.DeleteSection("View]"); }},
        RefusedCase{"KeyStartingWithBracket",
                    [](clsINI& ini) { return ini.WriteValue("View", "[Options", "1"); }},
        RefusedCase{"KeyStartingWithSemicolonAfterBlanks",
                    [](clsINI& ini) { return ini.WriteValue("View", " \t;StatusBar", "1"); }},
        RefusedCase{"EqualsSignInKey",
                    [](clsINI& ini) { return ini.WriteValue("View", "Status=Bar", "1"); }},
        RefusedCase{"EqualsSignInKeyOfDelete",
                    [](clsINI& ini) { return ini.DeleteKey("View", "a=b"); }},
        RefusedCase{"NulInSection",
                    [](clsINI& ini) { return ini.WriteValue("View" + kNul + "x", "K", "1"); }},
        RefusedCase{"NulInKey",
                    [](clsINI& ini) { return ini.DeleteKey("View", "Status" + kNul + "Bar"); }},
        RefusedCase{"NulInValue",
                    [](clsINI& ini) { return ini.WriteValue("View", "StatusBar", "NO" + kNul); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Those characters where they change nothing pass: inside a value, or later in a key.
TEST(clsINICalls, StructureCharactersElsewhereReachTheStore) {
    std::vector<RecordedCall> calls;
    clsINI ini(std::make_unique<RecordingBackend>(calls, true));

    // Only a closing bracket ends a section name, so an opening one may stand in it. The value
    // starts after the first equals sign, so a further one inside it does no harm.
    EXPECT_TRUE(ini.WriteValue("[View", "Status;Bar[", "a=b]; [c]"));
    EXPECT_TRUE(ini.DeleteKey("View", "x;y"));
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace

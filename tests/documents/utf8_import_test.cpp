/*
 * Turns the bytes of a text file into import text in which each line ends with CR LF, angle
 * brackets are references and a leading byte order mark is gone. A table fixes the rules for line
 * ends and marks, random input checks that the incremental builder agrees with the one-call form,
 * and the file tests read from disk.
 */
#include "documents/utf8_import.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::documents::ImportText;

struct ImportCase {
    const char* name;
    std::string bytes;
    std::string text;
};

class ImportTextOfFile : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportTextOfFile, IsEveryLineWithCrLf) {
    EXPECT_EQ(ImportText(GetParam().bytes), GetParam().text);
}

// In CrThenCrLf the first CR ends the line "a" and the CR LF ends an empty one. A lone LF ends
// nothing, so "a\nb\n" is one line and gets its CR LF after the last LF. Ampersands pass
// unchanged, which keeps references in the file working as references.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportTextOfFile,
    testing::Values(ImportCase{"Empty", "", ""}, ImportCase{"OneEmptyLine", "\r\n", "\r\n"},
                    ImportCase{"NoFinalLineEnd", "a\r\nb", "a\r\nb\r\n"},
                    ImportCase{"FinalCrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
                    ImportCase{"TrailingEmptyLinesKept", "a\r\n\r\n", "a\r\n\r\n"},
                    ImportCase{"LoneCrEndsLine", "a\rb\r", "a\r\nb\r\n"},
                    ImportCase{"CrThenCrLf", "a\r\r\n", "a\r\n\r\n"},
                    ImportCase{"LoneLfStaysInLine", "a\nb\n", "a\nb\n\r\n"},
                    ImportCase{"Markup", "<b>x</b>", "&#0060;b&#0062;x&#0060;/b&#0062;\r\n"},
                    ImportCase{"ReferencesAndUtf8Unchanged", "&#1575;\xD8\xA7&amp;",
                               "&#1575;\xD8\xA7&amp;\r\n"},
                    ImportCase{"LeadingByteOrderMarkDropped", "\xEF\xBB\xBF\xD8\xA7",
                               "\xD8\xA7\r\n"},
                    ImportCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", ""},
                    ImportCase{"LaterByteOrderMarkKept", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF\r\n"},
                    ImportCase{"StartLikeAMark", "\xEF\xBB", "\xEF\xBB\r\n"}),
    [](const testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

TEST(ImportTextBuilder, PiecewiseEqualsWhole) {
    // A lone "\xEF" may be the start of a mark, so the builder has to hold back the first bytes
    // until they are settled, even when a piece ends among them.
    const std::vector<std::string_view> tokens = {"\r", "\n",       "\r\n",         "a",   "<",
                                                  ">",  "\xD8\xA7", "\xEF\xBB\xBF", "\xEF"};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::string bytes = kvd::test::RandomText(tokens, seed, 1 + seed % 40);
        kvd::documents::ImportTextBuilder builder;
        const auto pieces = kvd::test::RandomPieces(bytes, seed, 1 + seed % 4);
        ASSERT_EQ(
            (kvd::test::Feed<kvd::documents::ImportTextBuilder, std::string>(builder, pieces)),
            ImportText(bytes))
            << "seed " << seed;
    }
}

// What the UTF-8 export wrote comes back as its lines, the final CR LF a line end.
TEST(ImportFile, ReadsAnExportedFile) {
    std::string text;
    std::string error;
    // Joined as plain strings, so the macro's value has to end with a path separator.
    const std::string path = std::string(KVD_DOCUMENTS_REFERENCE) + "export_char.txt";
    ASSERT_TRUE(kvd::documents::ReadImportFile(path, text, error)) << error;
    // Text and file can be equal only because the export already ends in CR LF and holds no
    // leading mark and no bare angle bracket.
    EXPECT_EQ(text, kvd::test::Fixture("export_char.txt"));
}

TEST(ImportFile, MissingFileFailsNamingIt) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("none.txt");
    std::string text;
    std::string error;
    EXPECT_FALSE(kvd::documents::ReadImportFile(path, text, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

} // namespace

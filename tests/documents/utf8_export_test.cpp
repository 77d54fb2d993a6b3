/*
 * Turns streams into plain UTF-8 text, as characters or as numeric references, and checks that one
 * CR LF follows the converted text. Small streams are compared in both modes side by side, a
 * larger one against stored files, and random ones between the incremental exporter and the
 * one-call form. The remaining tests write to disk, over an existing file and at a path that
 * cannot be a file.
 */
#include "documents/utf8_export.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using kvd::documents::Utf8ExportBytes;

struct ExportCase {
    const char* name;
    std::string stream;
    std::string characters; // mode 0
    std::string numbers;    // mode 1
};

class Utf8ExportFile : public testing::TestWithParam<ExportCase> {};

TEST_P(Utf8ExportFile, IsTheUnicodeOutputAndCrLf) {
    EXPECT_EQ(Utf8ExportBytes(GetParam().stream, modConvert::UnicodeMode::Characters),
              GetParam().characters);
    EXPECT_EQ(Utf8ExportBytes(GetParam().stream, modConvert::UnicodeMode::Numbers),
              GetParam().numbers);
}

// Salam splits into 0151 0163 0139 0164, four letters. KafAsKeheh shows that the modes can differ
// in more than notation: group 0162 becomes U+06A9 as a character but 1603, which is U+0643, as a
// number. A stream that ends in a line break still gets the closing CR LF, so its output ends in
// two.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ExportFile,
    testing::Values(ExportCase{"Empty", "", "\r\n", "\r\n"},
                    ExportCase{"Salam", "0151016301390164", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\r\n",
                               "&#1587;&#1604;&#1575;&#1605;\r\n"},
                    ExportCase{"KafAsKeheh", "0162", "\xDA\xA9\r\n", "&#1603;\r\n"},
                    ExportCase{"DigitsAsPersianDigits", "01780187", "\xDB\xB0\xDB\xB9\r\n",
                               "&#1776;&#1785;\r\n"},
                    ExportCase{"TwoLines", "0065\r\n0066", "A\r\nB\r\n", "A\r\nB\r\n"},
                    ExportCase{"EndingWithLineBreak", "0065\r\n", "A\r\n\r\n", "A\r\n\r\n"}),
    [](const testing::TestParamInfo<ExportCase>& info) { return info.param.name; });

struct GoldenCase {
    std::int16_t mode;
    const char* file;
};

class Utf8ExportGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Utf8ExportGolden, MatchesTheFixture) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("out.txt");
    std::string error;
    ASSERT_TRUE(kvd::documents::WriteUtf8ExportFile(path, kvd::test::Fixture("export.stream"),
                                                    modConvert::UnicodeModeOf(GetParam().mode),
                                                    error))
        << error;
    // Read back from disk, so the comparison covers the file writing as well as the conversion.
    const std::string written = kvd::test::ReadBytes(path);
    EXPECT_EQ(written, kvd::test::Reference(GetParam().file, written));
}

// Modes 1 and -1 share one stored file, so they have to give the same bytes; in the update mode
// both rewrite it.
INSTANTIATE_TEST_SUITE_P(Modes, Utf8ExportGolden,
                         testing::Values(GoldenCase{0, "export_char.txt"},
                                         GoldenCase{1, "export_number.txt"},
                                         GoldenCase{-1, "export_number.txt"}));

TEST(Utf8Exporter, PiecewiseEqualsWhole) {
    // "0820" followed by "4" spells the ZWNJ group 08204, so the exporter cannot settle 0820
    // before it has seen the next character or the end. The other odd tokens shift where groups
    // begin.
    const std::vector<std::string_view> tokens = {"0065", "0139", "08204", "\r\n", "\r",   "\n",
                                                  "0",    "0820", "4",     "0060", "0013", "x"};
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::string stream = kvd::test::RandomText(tokens, seed, 1 + seed % 50);
        for (const std::int16_t mode : {0, 1}) {
            kvd::documents::Utf8Exporter exporter(modConvert::UnicodeModeOf(mode));
            // The pieces are string views, so the stream has to live until Feed has returned.
            const auto pieces = kvd::test::RandomPieces(stream, seed, 1 + seed % 7);
            ASSERT_EQ(
                (kvd::test::Feed<kvd::documents::Utf8Exporter, std::string>(exporter, pieces)),
                Utf8ExportBytes(stream, modConvert::UnicodeModeOf(mode)))
                << "seed " << seed << " mode " << mode;
        }
    }
}

TEST(Utf8ExportFile, OverwritesAnExistingFile) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("out.txt");
    // The earlier content is longer than the three new bytes, so any part of it left behind would
    // show in the comparison.
    kvd::test::WriteBytes(path, "a much longer earlier content\r\n");
    std::string error;
    ASSERT_TRUE(kvd::documents::WriteUtf8ExportFile(path, "0065",
                                                    modConvert::UnicodeMode::Characters, error))
        << error;
    EXPECT_EQ(kvd::test::ReadBytes(path), "A\r\n");
}

TEST(Utf8ExportFile, TargetThatIsAFolderFailsNamingIt) {
    kvd::test::TemporaryFolder folder;
    std::string error;
    EXPECT_FALSE(kvd::documents::WriteUtf8ExportFile(folder.Path().string(), "0065",
                                                     modConvert::UnicodeMode::Characters, error));
    // The message has to carry the path, so that a user can tell which target failed.
    EXPECT_NE(error.find(folder.Path().string()), std::string::npos) << error;
}

} // namespace

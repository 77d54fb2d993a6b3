/*
 * Checks both directions between a document's bytes and the digit stream, and the HTML text made
 * on reading. Reading turns bytes into HTML and stream together; saving turns a stream into one
 * byte per group, with CR LF after each line. The reader and the writer are also fed in random
 * pieces, which must give what the whole input gives. Round trips then join the two directions,
 * and the last tests go through real files, including writes that fail or cannot create a file in
 * the folder.
 */
#include "documents/document_file.h"

#include "core/text_mapping.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using kvd::documents::DocumentBytesOfStream;
using kvd::documents::DocumentText;
using kvd::documents::ReadDocumentText;

using namespace std::string_literals;

struct ReadCase {
    const char* name;
    std::string bytes;
    std::string html;
    std::string stream;
};

class DocumentReading : public testing::TestWithParam<ReadCase> {};

TEST_P(DocumentReading, GivesPageTextAndStream) {
    const DocumentText text = ReadDocumentText(GetParam().bytes);
    EXPECT_EQ(text.html, GetParam().html);
    EXPECT_EQ(text.stream, GetParam().stream);
}

// A CR or CR LF ends a line and becomes a single CR in the HTML, while the stream has CR LF. Line
// ends at the end of the document are dropped, but a lone LF is content, so "A\n" keeps its break.
// Byte 0xC8 is the ZWNJ, and bytes 0xC9 to 0xD1 share the digits of lower codes: 0xD1 is 209 and
// reads as 0187. Bytes from 0xD2 up leave no trace in either result.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentReading,
    testing::Values(
        ReadCase{"Empty", "", "", ""}, ReadCase{"OnlyCrLf", "\r\n", "", ""},
        ReadCase{"OnlyLineEnds", "\r\n\r\r\n\r", "", ""},
        ReadCase{"TwoLines", "A\r\nB\r\n", "A\rB", "0065\r\n0066"},
        ReadCase{"TrailingEmptyLinesDropped", "ab\r\n\r\n\r\n", "ab", "00970098"},
        ReadCase{"InnerEmptyLinesKept", "A\r\n\r\nB\r\n", "A\r\rB", "0065\r\n\r\n0066"},
        ReadCase{"LoneCrEndsLine", "A\rB\r", "A\rB", "0065\r\n0066"},
        // The page takes the LF as a line break of its own.
        ReadCase{"LoneLfStaysInLine", "A\nB\r\n", "A\nB", "0065\r\n0066"},
        ReadCase{"TrailingLfIsContent", "A\n", "A\n", "0065\r\n"},
        ReadCase{"LastLineWithoutEnd", "A\r\nB", "A\rB", "0065\r\n0066"},
        ReadCase{"Zwnj", "\xC8", "&#8204;", "08204"},
        ReadCase{"TwoZwnjBetweenLetters", "\x8B\xC8\xC8\x8C", "&#1575;&#8204;&#8204;&#1576;",
                 "01390820408204"
                 "0140"},
        ReadCase{"MarkupAsReferences", "<b>&", "&#0060;b&#0062;&#0038;", "0060009800620038"},
        ReadCase{"DigitsTheEditorHolds", "\xB2\xC9\xD1", "&#1776;&#1777;&#1785;", "017801790187"},
        ReadCase{"CodesWithoutCharacter",
                 "\xD2\xFF"
                 "A",
                 "A", "0065"},
        ReadCase{"NulHasNoCode", "\0A"s, "\0A"s, "0065"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Decodes the "&#N;" references of the HTML text to UTF-8, as the page does on loading it.
std::string DecodeReferences(std::string_view html) {
    std::string utf8;
    for (std::size_t i = 0; i < html.size();) {
        const std::size_t end = html.find(';', i);
        if (html.substr(i, 2) == "&#" && end != std::string_view::npos) {
            // stoul stops at the first non-digit, so the rest of the text can be passed without
            // cutting it at the semicolon.
            const char32_t c = static_cast<char32_t>(std::stoul(std::string(html.substr(i + 2))));
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else if (c < 0x800) {
                // For 1575, which is 0x627, this gives D8 A7.
                utf8 += static_cast<char>(0xC0 | (c >> 6));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                // For 8204, which is 0x200C, this gives E2 80 8C. There is no four-byte form, so
                // references must stay below 0x10000.
                utf8 += static_cast<char>(0xE0 | (c >> 12));
                utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
            i = end + 1;
        } else {
            utf8 += html[i++];
        }
    }
    return utf8;
}

// The stream of a read document is the stream the page reports once it shows the HTML text.
TEST(DocumentReadingStream, AgreesWithThePageMappingForEveryByte) {
    // The counter is wider than a byte, since an unsigned char could never reach 256 and the loop
    // would not end.
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (byte == '\r') {
            continue; // a line end, not content
        }
        // Adding the byte as a char keeps a NUL in the string, where a C string would end at it.
        const std::string bytes = "A"s + static_cast<char>(byte) + "A";
        const DocumentText text = ReadDocumentText(bytes);
        EXPECT_EQ(text.stream, kvd::core::TextToStream(DecodeReferences(text.html)).stream)
            << "byte " << byte;
    }
}

// CR and LF appear alone as well as paired, so a CR LF can also arise from two neighbouring draws.
const std::vector<std::string_view> kDocumentBytes = {"\r", "\n",   "\r\n", "A", "\xC8", "\x8B",
                                                      "\0", "\xFF", "\xC9", "<", "0"};

TEST(DocumentReader, PiecewiseEqualsWhole) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::string bytes = kvd::test::RandomText(kDocumentBytes, seed, 1 + seed % 60);
        const DocumentText whole = ReadDocumentText(bytes);
        kvd::documents::DocumentReader reader;
        const auto pieces = kvd::test::RandomPieces(bytes, seed, 1 + seed % 5);
        const DocumentText piecewise =
            kvd::test::Feed<kvd::documents::DocumentReader, DocumentText>(reader, pieces);
        // Both results are compared because a cut between CR and LF could upset either one: the
        // pair is one line end, while a lone LF is content.
        ASSERT_EQ(piecewise.html, whole.html) << "seed " << seed;
        ASSERT_EQ(piecewise.stream, whole.stream) << "seed " << seed;
    }
}

struct SaveCase {
    const char* name;
    std::string stream;
    std::string bytes;
};

class DocumentSaving : public testing::TestWithParam<SaveCase> {};

TEST_P(DocumentSaving, WritesOneBytePerGroupAndCrLfAfterEveryLine) {
    EXPECT_EQ(DocumentBytesOfStream(GetParam().stream), GetParam().bytes);
}

// Each line gets a CR LF, the last one too, so an empty stream still gives one empty line and
// "0065\r\n" gives two lines. The group 08204 is written as byte 0xC8, numbers above 255 add
// nothing, and a short last group counts as it stands: 013 is byte 13, a CR, before the line's own
// CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentSaving,
    testing::Values(SaveCase{"Empty", "", "\r\n"},
                    SaveCase{"TwoLines", "0065\r\n0066", "A\r\nB\r\n"},
                    SaveCase{"EndingWithLineBreak", "0065\r\n", "A\r\n\r\n"},
                    SaveCase{"InnerEmptyLine", "0065\r\n\r\n0066", "A\r\n\r\nB\r\n"},
                    SaveCase{"Zwnj", "08204", "\xC8\r\n"},
                    SaveCase{"ZwnjAtEndAfterLetter", "013908204", "\x8B\xC8\r\n"},
                    SaveCase{"TwoZwnj", "0139082040820401", "\x8B\xC8\xC8\x01\r\n"},
                    SaveCase{"HighestByte", "0255", "\xFF\r\n"},
                    SaveCase{"AboveByteAddsNothing", "0065025609990066", "AB\r\n"},
                    SaveCase{"ShortFinalGroup", "013", "\r\r\n"},
                    SaveCase{"GroupReadToFirstNonDigit", "01a9", "\x01\r\n"},
                    SaveCase{"GroupOfLettersIsZero", "abcd", "\0\r\n"s}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// Several tokens are only parts of groups. 0820 followed by 4 is the ZWNJ group, but followed by
// anything else it is the number 820, which adds nothing, so the writer cannot decide at a cut
// between them.
const std::vector<std::string_view> kStreamTokens = {
    "0065", "0139", "08204", "\r\n", "\r", "\n", "0", "01", "0820", "4", "<en>", "0300", "x"};

TEST(DocumentWriter, PiecewiseEqualsWhole) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const std::string stream = kvd::test::RandomText(kStreamTokens, seed, 1 + seed % 50);
        kvd::documents::DocumentWriter writer;
        const auto pieces = kvd::test::RandomPieces(stream, seed, 1 + seed % 7);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
        ASSERT_EQ((kvd::test::Feed<kvd::documents::DocumentWriter, std::string>(writer, pieces)),
                  DocumentBytesOfStream(stream))
            << "seed " << seed;
    }
}

TEST(DocumentRoundTrip, SaveThenOpenGivesTheStreamBackWithoutTrailingBreaks) {
    // The stream uses codes that survive the trip. 0201 would not: it is saved as byte 0xC9, which
    // reads back as 0179.
    const std::string stream = "0139082040140\r\n\r\n0065\r\n0178";
    EXPECT_EQ(ReadDocumentText(DocumentBytesOfStream(stream)).stream, stream);
    // Saving keeps the two added breaks as empty lines; it is the reading that drops them.
    EXPECT_EQ(ReadDocumentText(DocumentBytesOfStream(stream + "\r\n\r\n")).stream, stream);
}

// Lines far beyond 32,767 bytes and texts far beyond 8,192 codes are read and written whole.
TEST(DocumentRoundTrip, HasNoSizeLimit) {
    std::string stream;
    for (int line = 0; line < 3; ++line) {
        // Breaks go between lines only, as a trailing one would add a fourth line to the saved
        // bytes.
        if (line > 0) {
            stream += "\r\n";
        }
        for (int i = 0; i < 40000; ++i) {
            // The five-character group among the four-character ones keeps groups from falling at
            // regular offsets.
            stream += i % 7 == 0 ? "08204" : "0139";
        }
    }
    const std::string bytes = DocumentBytesOfStream(stream);
    // Each group is one byte whatever its length in the stream, and each of the three lines adds
    // CR LF: 120,006 bytes in all.
    EXPECT_EQ(bytes.size(), 3u * 40000u + 3u * 2u);
    EXPECT_EQ(ReadDocumentText(bytes).stream, stream);
}

TEST(DocumentFile, WritesAndReadsAFile) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("a.kvd");
    std::string error;
    ASSERT_TRUE(kvd::documents::WriteDocumentFile(path, "0065\r\n0066", error)) << error;
    EXPECT_EQ(kvd::test::ReadBytes(path), "A\r\nB\r\n");
    DocumentText text;
    ASSERT_TRUE(kvd::documents::ReadDocumentFile(path, text, error)) << error;
    EXPECT_EQ(text.html, "A\rB");
    EXPECT_EQ(folder.EntryCount(), 1u); // no temporary file left beside it
}

TEST(DocumentFile, ReadsTheFixtureDocument) {
    const DocumentText text = ReadDocumentText(kvd::test::Fixture("salam.kvd"));
    EXPECT_EQ(text.stream, kvd::test::Reference("salam.stream", text.stream));
    EXPECT_EQ(text.html, kvd::test::Reference("salam.html-text", text.html));
}

TEST(DocumentFile, MissingFileFailsNamingIt) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("none.kvd");
    DocumentText text;
    std::string error;
    EXPECT_FALSE(kvd::documents::ReadDocumentFile(path, text, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // This is the system's own wording for a missing file, so the message must carry the cause as
    // well as the path.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(DocumentFile, WriteIntoMissingFolderFailsNamingTheFile) {
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("missing/a.kvd");
    std::string error;
    // Writing does not create the missing parent folder; it fails and names the target path.
    EXPECT_FALSE(kvd::documents::WriteDocumentFile(path, "0065", error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

#ifndef _WIN32
TEST(DocumentFile, WriteFailingHalfWayLeavesTheEarlierFileIntact) {
    // The whole document would be 50,002 bytes: one for each group and the final CR LF.
    std::string stream;
    for (int i = 0; i < 50000; ++i) {
        stream += "0139";
    }
    kvd::test::ExpectWriteFailingHalfWayKeepsEarlierFile(
        "a.kvd", "earlier\r\n", [&](const std::string& path, std::string& error) {
            return kvd::documents::WriteDocumentFile(path, stream, error);
        });
}

// The file may be written though its folder may not: it is rewritten in place.
TEST(DocumentFile, WriteIntoReadOnlyFolderRewritesTheFileInPlace) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root";
    }
    kvd::test::TemporaryFolder folder;
    const std::string path = folder.File("a.kvd");
    kvd::test::WriteBytes(path, "earlier\r\n");
    // Without write permission on the folder no new file can be created or renamed inside it, yet
    // a.kvd itself stays writable.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    std::string error;
    // EXPECT lets the test go on after a failure, so the permissions below are restored and the
    // folder can be removed.
    EXPECT_TRUE(kvd::documents::WriteDocumentFile(path, "0065", error)) << error;
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    // The new content is shorter than the earlier one, 3 bytes against 9, so a rewrite that did
    // not cut the file would show here.
    EXPECT_EQ(kvd::test::ReadBytes(path), "A\r\n");
}
#endif

} // namespace

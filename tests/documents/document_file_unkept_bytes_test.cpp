/*
 * Checks that the scan for unkept bytes counts and places the bytes a document cannot keep. One
 * table fixes the count, the first such byte and its line. A sweep over single bytes then ties the
 * count to what ReadDocumentText drops, so that scan and reader cannot drift apart, and the last
 * test fixes the wording made from a scan result.
 */
#include "documents/document_file_unkept_bytes.h"

#include "documents/document_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::documents::FindUnkeptBytes;
using kvd::documents::UnkeptBytes;
using kvd::documents::UnkeptBytesNotice;

using namespace std::string_literals;

struct UnkeptCase {
    const char* name;
    std::string document;
    std::size_t count;
    unsigned first;
    std::size_t line;
};

class UnkeptBytesFound : public testing::TestWithParam<UnkeptCase> {};

TEST_P(UnkeptBytesFound, CountsThemAndPlacesTheFirst) {
    const UnkeptBytes unkept = FindUnkeptBytes(GetParam().document);
    EXPECT_EQ(unkept.count, GetParam().count);
    // With nothing unkept there is no first byte to place, so the zeros in those rows are not
    // compared.
    if (GetParam().count > 0) {
        EXPECT_EQ(unsigned{unkept.first}, GetParam().first);
        EXPECT_EQ(unkept.firstLine, GetParam().line);
    }
}

// The s suffix keeps the full length of a literal with a NUL in it, where a plain const char*
// would end. The split before "f" stops \xD5 from taking it as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnkeptBytesFound,
    testing::Values(UnkeptCase{"Empty", "", 0, 0, 0},
                    UnkeptCase{"EveryKeptKind", "A\x7F\x80\xB2\xC8\xC9\xD1\r\n\n\r"s, 0, 0, 0},
                    // A lone LF stays in its line; CR LF and a lone CR end one.
                    UnkeptCase{"LinesAsOpenReadsThem",
                               "a\nb\r\nc\rd\0e\xD5"s
                               "f",
                               2, 0x00, 3},
                    UnkeptCase{"FirstInTheFileNotTheSmallest", "\xFF\r\r\0"s, 2, 0xFF, 1},
                    UnkeptCase{"CrLfSplitNowhere", "\r\n\r\n\xD2"s, 1, 0xD2, 3},
                    UnkeptCase{"AfterTheLastLineEnd", "abc\r\n\r\n\0"s, 1, 0x00, 3}),
    [](const testing::TestParamInfo<UnkeptCase>& info) { return std::string(info.param.name); });

// The notice counts exactly the bytes that reading the document leaves out of its stream.
TEST(UnkeptBytes, AreTheBytesReadingDrops) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Line ends count as kept, yet a document of line ends alone can read as empty text, so an
        // empty stream would prove nothing for them.
        if (byte == '\r' || byte == '\n') {
            continue;
        }
        const std::string document(1, static_cast<char>(byte));
        const bool dropped = kvd::documents::ReadDocumentText(document).stream.empty();
        EXPECT_EQ(FindUnkeptBytes(document).count, dropped ? 1u : 0u) << "byte " << byte;
    }
}

TEST(UnkeptBytes, NoticeNamesCountFirstByteAndLine) {
    EXPECT_EQ(UnkeptBytesNotice(FindUnkeptBytes("a\nb\r\nc\rd\0e\xD5"s
                                                "f")),
              "2 bytes of this document cannot be kept (the first: 0x00 at line 3); Save writes "
              "the text as shown");
    EXPECT_EQ(UnkeptBytesNotice(FindUnkeptBytes("\r\xFE")),
              "1 byte of this document cannot be kept (the first: 0xFE at line 2); Save writes "
              "the text as shown");
    EXPECT_EQ(UnkeptBytesNotice(FindUnkeptBytes("abc")), "");
}

} // namespace

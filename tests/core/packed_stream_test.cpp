/*
 * Checks the unpacking of a stream that holds one byte per group: UnpackedStream must give back
 * the four-digit groups, and DocumentBytesOfPacked the document's bytes for the same packed text.
 */
#include "core/packed_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PackedCase {
    std::string packed;
    std::string stream;
    std::string document; // what Save writes of that stream
};

class PackedStreamTest : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedStreamTest, GivesTheStreamThePagePacked) {
    EXPECT_EQ(kvd::core::UnpackedStream(GetParam().packed), GetParam().stream);
}

TEST_P(PackedStreamTest, GivesTheDocumentBytesOfItsStream) {
    EXPECT_EQ(kvd::core::DocumentBytesOfPacked(GetParam().packed), GetParam().document);
}

// Byte 0x80 is 128 and gives 0128. The document gets one more CR LF at its end even after a line
// break, so two breaks become three. The NUL case passes its length, as a plain literal would stop
// at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Groups, PackedStreamTest,
    ::testing::Values(PackedCase{"", "", "\r\n"}, PackedCase{"A", "0065", "A\r\n"},
                      // 13 is a line break and 200 the zero-width non-joiner, never codes.
                      PackedCase{"a\rb", "0097\r\n0098", "a\r\nb\r\n"},
                      PackedCase{"\xC8", "08204", "\xC8\r\n"},
                      PackedCase{"\x80\xFF\x01", "012802550001", "\x80\xFF\x01\r\n"},
                      PackedCase{std::string("\0\r", 2), "0000\r\n", std::string("\0\r\n\r\n", 5)},
                      PackedCase{"a\r\r", "0097\r\n\r\n", "a\r\n\r\n\r\n"}));

} // namespace

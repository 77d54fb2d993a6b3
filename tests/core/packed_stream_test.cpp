#include "core/packed_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PackedCase {
    std::string packed;
    std::string stream;
};

class PackedStreamTest : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedStreamTest, GivesTheStreamThePagePacked) {
    EXPECT_EQ(kvd::core::UnpackedStream(GetParam().packed), GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, PackedStreamTest,
    ::testing::Values(PackedCase{"", ""}, PackedCase{"A", "0065"},
                      // 13 is a line break and 200 the zero-width non-joiner, never codes.
                      PackedCase{"a\rb", "0097\r\n0098"}, PackedCase{"\xC8", "08204"},
                      PackedCase{"\x80\xFF\x01", "012802550001"},
                      PackedCase{std::string("\0\r", 2), "0000\r\n"}));

} // namespace

/*
 * Checks how a code stream is cut into groups. PrepareStream first turns each CR LF into the token
 * <en>, then NextGroup takes one group at a time off the front of the prepared text, and
 * GroupNumber reads a group's digits as a number. Preparing is also compared with a plain
 * character-by-character version on random streams.
 */
#include "core/code_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using kvd::core::GroupNumber;
using kvd::core::NextGroup;
using kvd::core::PrepareStream;

std::vector<std::string> Groups(std::string_view stream) {
    // The prepared string must outlive the loop, since rest is only a view into it; the groups are
    // copied out as strings so that they can be returned.
    const std::string prepared = PrepareStream(stream);
    std::string_view rest = prepared;
    std::vector<std::string> groups;
    while (!rest.empty()) {
        groups.emplace_back(NextGroup(rest));
    }
    return groups;
}

struct GroupCase {
    const char* name;
    std::string stream;
    std::vector<std::string> groups;
};

class NextGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(NextGroupTest, ReadsGroupsInOrder) {
    EXPECT_EQ(Groups(GetParam().stream), GetParam().groups);
}

// The token counts as one group only where a group begins: CR CR LF is prepared as CR followed by
// <en>, and cutting four characters leaves a lone ">".
INSTANTIATE_TEST_SUITE_P(
    Streams, NextGroupTest,
    testing::Values(GroupCase{"LineBreak", "01390140\r\n0141", {"0139", "0140", "<en>", "0141"}},
                    GroupCase{"Zwnj", "0139082040140", {"0139", "08204", "0140"}},
                    GroupCase{"ZwnjAtEnd", "01390820408204", {"0139", "08204", "08204"}},
                    GroupCase{"ShortLastGroup", "013", {"013"}},
                    GroupCase{"LoneCrAndLfStay", "0139\r0140\n", {"0139", "\r014", "0\n"}},
                    GroupCase{"CrCrLf", "\r\r\n", {"\r<en", ">"}}, GroupCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Preparing copies the runs between CR LFs in bulk; this is the rule character by character.
std::string PreparedCharByChar(std::string_view stream) {
    std::string prepared;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        if (stream[i] == '\r' && i + 1 < stream.size() && stream[i + 1] == '\n') {
            prepared += "<en>";
            ++i;
        } else {
            prepared += stream[i];
        }
    }
    return prepared;
}

TEST(PrepareStreamTest, ReplacesEveryCrLfAndNothingElse) {
    // CR and LF each stand twice among six characters, so pairs and lone halves come up often in
    // streams of 0 to 15 characters.
    const std::string alphabet = "\r\r\n\n01";
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        std::string stream;
        for (int i = static_cast<int>(random() % 16); i > 0; --i) {
            stream += alphabet[random() % alphabet.size()];
        }
        ASSERT_EQ(PrepareStream(stream), PreparedCharByChar(stream))
            << testing::PrintToString(stream);
    }
}

TEST(GroupNumberTest, ReadsLeadingDigits) {
    EXPECT_EQ(GroupNumber("013"), 13);
    EXPECT_EQ(GroupNumber("01a9"), 1);
    EXPECT_EQ(GroupNumber("abcd"), 0);
    EXPECT_EQ(GroupNumber(""), 0);
    EXPECT_EQ(GroupNumber("0255"), 255);
    EXPECT_EQ(GroupNumber("9999"), 9999);
}

} // namespace

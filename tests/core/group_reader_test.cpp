#include "core/group_reader.h"

#include "core/code_stream.h"
#include "tests/support/random_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A group as the readers report it: "Z" for the ZWNJ group, "L" for a line break, else the
// group's number in decimal.
using Groups = std::vector<std::string>;

Groups StepwiseGroups(std::string_view stream) {
    const std::string prepared = kvd::core::PrepareStream(stream);
    std::string_view rest = prepared;
    Groups groups;
    while (!rest.empty()) {
        const std::string_view group = kvd::core::NextGroup(rest);
        if (group == kvd::core::kZwnjGroup) {
            groups.emplace_back("Z");
        } else if (group == kvd::core::kLineBreakToken) {
            groups.emplace_back("L");
        } else {
            groups.push_back(std::to_string(kvd::core::GroupNumber(group)));
        }
    }
    return groups;
}

Groups InPlaceGroups(std::string_view stream) {
    Groups groups;
    kvd::core::ForEachGroup(
        stream, [&](int number) { groups.push_back(std::to_string(number)); },
        [&] { groups.emplace_back("Z"); }, [&] { groups.emplace_back("L"); });
    return groups;
}

// What each Feed gives, and then what Finish gives.
std::vector<Groups> PiecewiseGroups(kvd::core::GroupReader& reader,
                                    const std::vector<std::string_view>& pieces) {
    std::vector<Groups> given;
    auto read = [&given](auto&& call) {
        Groups& groups = given.emplace_back();
        call([&](int number) { groups.push_back(std::to_string(number)); },
             [&] { groups.emplace_back("Z"); }, [&] { groups.emplace_back("L"); });
    };
    for (const std::string_view piece : pieces) {
        read([&](auto&&... on) { reader.Feed(piece, on...); });
    }
    read([&](auto&&... on) { reader.Finish(on...); });
    return given;
}

Groups Joined(const std::vector<Groups>& given) {
    Groups all;
    for (const Groups& groups : given) {
        all.insert(all.end(), groups.begin(), groups.end());
    }
    return all;
}

// Streams that are mostly well formed with stray characters that shift the groups: lone CR
// and LF, CR LF inside groups, the token's own characters, parts of the ZWNJ group.
std::string RandomStream(std::mt19937& random, std::size_t tokens) {
    static const std::vector<std::string_view> kTokens = {
        "0139", "0140", "0065", "08204", "\r\n", "\r", "\n", "0820",   "4",   "0",
        "7",    "<en>", "<",    "e",     "n>",   "x",  "08", "\r\r\n", "9999"};
    return kvd::test::RandomText(random, kTokens, tokens);
}

TEST(GroupReaderRandomTest, ReadsTheGroupsOfThePreparedStream) {
    std::mt19937 random(1403);
    kvd::core::GroupReader reader; // reused: Finish starts it afresh
    for (int round = 0; round < 5000; ++round) {
        const std::string stream = RandomStream(random, random() % 40);
        const Groups expected = StepwiseGroups(stream);
        ASSERT_EQ(InPlaceGroups(stream), expected) << testing::PrintToString(stream);
        // Pieces shorter than the reader's look-ahead, longer than its bridge, and empty ones.
        for (const std::size_t largest : {std::size_t{3}, std::size_t{11}, std::size_t{40}}) {
            ASSERT_EQ(Joined(PiecewiseGroups(reader,
                                             kvd::test::RandomPieces(random, stream, 0, largest))),
                      expected)
                << testing::PrintToString(stream) << " pieces up to " << largest;
        }
    }
}

TEST(GroupReaderRandomTest, ReadsLongStreamsWithRareFaults) {
    // Long well-formed stretches between faults, so the word-wide reading runs between them.
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        std::string stream;
        for (int part = 0; part < 20; ++part) {
            for (int group = random() % 60; group > 0; --group) {
                stream += random() % 9 == 0 ? "\r\n" : random() % 7 == 0 ? "08204" : "0139";
            }
            stream += std::string_view("\r\n0<en>x8")[random() % 8];
        }
        const Groups expected = StepwiseGroups(stream);
        ASSERT_EQ(InPlaceGroups(stream), expected) << testing::PrintToString(stream);
        kvd::core::GroupReader reader;
        ASSERT_EQ(Joined(PiecewiseGroups(reader, kvd::test::RandomPieces(random, stream, 0, 300))),
                  expected)
            << testing::PrintToString(stream);
    }
}

// A piece gives every group that it settles, so that a line is complete as soon as its line
// break has come; only a group that what follows may still change is held.
struct SettleCase {
    const char* name;
    std::vector<std::string_view> pieces;
    std::vector<Groups> given; // per piece, then Finish
};

class GroupReaderSettleTest : public testing::TestWithParam<SettleCase> {};

TEST_P(GroupReaderSettleTest, GivesEachGroupOnceSettled) {
    kvd::core::GroupReader reader;
    EXPECT_EQ(PiecewiseGroups(reader, GetParam().pieces), GetParam().given);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, GroupReaderSettleTest,
    testing::Values(SettleCase{"FourDigits", {"0139"}, {{"139"}, {}}},
                    SettleCase{"ZwnjPrefixWaits", {"0820", "4"}, {{}, {"Z"}, {}}},
                    SettleCase{"ZwnjPrefixThenDigit", {"0820", "5"}, {{}, {"820"}, {"5"}}},
                    SettleCase{"ZwnjPrefixAtEnd", {"0820"}, {{}, {"820"}}},
                    SettleCase{"CrWaitsForLf", {"0139\r", "\n"}, {{"139"}, {"L"}, {}}},
                    SettleCase{"CrLfAtOnce", {"0139\r\n"}, {{"139", "L"}, {}}},
                    SettleCase{"LoneCrAtEnd", {"\r"}, {{}, {"0"}}},
                    // "01<e", "n>01", "39"
                    SettleCase{
                        "CrLfInsideGroup", {"01\r", "\n0", "139"}, {{}, {"1"}, {"0"}, {"39"}}},
                    SettleCase{"ShortLastGroup", {"01", "3"}, {{}, {}, {"13"}}},
                    SettleCase{"EmptyPieces", {"", "0065", ""}, {{}, {"65"}, {}, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

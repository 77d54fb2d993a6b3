/*
 * Checks the glyph tables from three sides: a code's base glyph, the join class and joined forms
 * looked up from that glyph, and the form picked for each combination of neighbour classes. The
 * row test maps one code and then uses the listed base glyph as the key for the form lookups. The
 * context tests need no codes: one builds contexts from glyph bytes, the other from bare classes.
 */
#include "shaping/join_forms.h"
#include "shaping/reference/map_codes_to_glyphs.h"

#include "code_streams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

using namespace kvd::shaping;
using reference::MapCodesToGlyphs;

struct LetterRow {
    const char* name;
    int code;
    std::uint8_t base;
    std::uint8_t joinClass;
    std::uint8_t final;
    // Compared for class 2 rows only; the other rows put 0 here and in medial, and those zeros are
    // not checked.
    std::uint8_t initial;
    std::uint8_t medial;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LetterRow; a failing row then shows its name instead of raw bytes.
void PrintTo(const LetterRow& row, std::ostream* os) {
    *os << row.name;
}

class LetterRowTest : public testing::TestWithParam<LetterRow> {};

TEST_P(LetterRowTest, HasTheListedGlyphAndForms) {
    const LetterRow& row = GetParam();
    const std::string base = MapCodesToGlyphs(kvd::test::StreamOf({row.code}));
    // Stops the test on a mismatch, because the lookups below are keyed by row.base and would
    // describe a glyph the code does not give.
    ASSERT_EQ(base, std::string(1, static_cast<char>(row.base)));
    EXPECT_EQ(GetJoinClass(row.base), row.joinClass);
    EXPECT_EQ(GetFinalForm(row.base), row.final);
    if (row.joinClass == 2) {
        EXPECT_EQ(GetInitialForm(row.base), row.initial);
        EXPECT_EQ(GetMedialForm(row.base), row.medial);
    }
}

// The rows whose forms follow no pattern, beside a regular one.
INSTANTIATE_TEST_SUITE_P(Letters, LetterRowTest,
                         testing::Values(LetterRow{"Beh", 140, 0x4A, 2, 0x4B, 0x4D, 0x4C},
                                         LetterRow{"Waw", 167, 0xBB, 1, 0xBB, 0, 0},
                                         LetterRow{"WawWithHamza", 136, 0xBB, 1, 0xBB, 0, 0},
                                         LetterRow{"Tah", 155, 0x8A, 2, 0x88, 0x8A, 0x88},
                                         LetterRow{"Ain", 157, 0x93, 2, 0xCD, 0x96, 0x95},
                                         LetterRow{"Lam", 163, 0xCF, 2, 0xAE, 0xB2, 0xB1},
                                         LetterRow{"Zah", 156, 0xCB, 2, 0xCA, 0x92, 0x91},
                                         LetterRow{"Keheh", 195, 0xA5, 2, 0xA6, 0xA8, 0xA7},
                                         LetterRow{"TehMarbuta", 141, 0xBD, 2, 0xBE, 0xC0, 0xBF},
                                         LetterRow{"FarsiYeh", 198, 0xC1, 2, 0xC2, 0xC4, 0xC3},
                                         LetterRow{"Hamza", 133, 0x45, 0, 0x45, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JoinClassTest, NonLettersJoinToNothing) {
    // Held as ints so that a failure prints a number such as 210; a std::uint8_t would be streamed
    // as a character.
    for (const int glyph : {0x0D, 0x0A, 0x20, 0x30, 0x39, 0x2E, 0x28, 0xD2, 0xE0}) {
        EXPECT_EQ(GetJoinClass(static_cast<std::uint8_t>(glyph)), 0) << glyph;
    }
}

TEST(JoinContextTest, SpellsLeftSelfRightClasses) {
    EXPECT_EQ(GetJoinContext(' ', 0x48, 0x4A).ToString(), "012");
    EXPECT_EQ(GetJoinContext(0x48, 0x4A, ' ').ToString(), "120");
    EXPECT_EQ(GetJoinContext(0x4A, 0xCF, 0x74).ToString(), "222");
}

// Joined on the right when the right neighbour has class 2; a class-2 glyph joined on the
// left when the left neighbour joins at all.
TEST(ContextFormTest, AllContextsFollowTheJoiningRule) {
    for (std::uint8_t left = 0; left < 3; ++left) {
        for (std::uint8_t self = 0; self < 3; ++self) {
            for (std::uint8_t right = 0; right < 3; ++right) {
                const JoinContext context{left, self, right};
                const bool joinsRight = self != 0 && right == 2;
                const bool joinsLeft = self == 2 && left != 0;
                // Medial is tried first since it needs both joins: classes 1, 2, 2 give medial, 1,
                // 2, 0 initial, and 2, 1, 2 only final, as a class 1 glyph does not join on its
                // left.
                const GlyphForm expected = joinsRight && joinsLeft ? GlyphForm::kMedial
                                           : joinsRight            ? GlyphForm::kFinal
                                           : joinsLeft             ? GlyphForm::kInitial
                                                                   : GlyphForm::kBase;
                EXPECT_EQ(FormForContext(context), expected) << context.ToString();
            }
        }
    }
}

} // namespace

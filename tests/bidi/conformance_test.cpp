// Unicode's own conformance cases for the ordering: every line of BidiCharacterTest.txt whose
// characters all have data, in the paragraph direction the line names.

#include "bidi/character_properties.h"
#include "bidi/paragraph_levels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kvd::bidi {
namespace {

// One line of the file: the input and direction to resolve, then the three results expected for
// it. The line itself is kept for the failure message.
struct Case {
    std::u32string text;
    ParagraphDirection direction;
    int paragraphLevel;
    std::vector<std::uint8_t> levels;
    std::vector<std::size_t> order;
    std::string line;
};

// Empty parts between separators are kept, but one after the last separator is not: "a;;b" gives
// three parts and "a;" gives one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// False for a line with a character the data lacks.
bool ParseCase(const std::string& line, Case& parsed) {
    const std::vector<std::string> fields = Split(line, ';');
    // The fields are code points, direction, paragraph level, levels and order. "0061 0627;2;0;0
    // 1;0 1" is two characters in automatic direction, with paragraph level 0, levels 0 and 1, and
    // order 0, 1.
    if (fields.size() != 5) {
        return false;
    }
    std::istringstream points(fields[0]);
    std::string point;
    while (points >> point) {
        const auto c = static_cast<char32_t>(std::stoul(point, nullptr, 16));
        // Leaves parsed partly filled, so the caller must discard it when the result is false.
        if (!IsHeld(c)) {
            return false;
        }
        parsed.text += c;
    }
    // Indexed by the number in the second field, so the sequence here must follow the file: 0, 1
    // and 2.
    static constexpr ParagraphDirection kDirections[] = {ParagraphDirection::kLeftToRight,
                                                         ParagraphDirection::kRightToLeft,
                                                         ParagraphDirection::kAuto};
    parsed.direction = kDirections[std::stoi(fields[1])];
    parsed.paragraphLevel = std::stoi(fields[2]);
    std::istringstream levels(fields[3]);
    std::string level;
    while (levels >> level) {
        // An "x" stands for a character without a level; kRemoved takes its place so that the
        // later levels keep their positions.
        parsed.levels.push_back(level == "x" ? kRemoved
                                             : static_cast<std::uint8_t>(std::stoi(level)));
    }
    std::istringstream order(fields[4]);
    std::size_t index;
    while (order >> index) {
        parsed.order.push_back(index);
    }
    parsed.line = line;
    return true;
}

// A file that cannot be opened gives an empty list rather than an error; the test's check on the
// number of cases catches that.
std::vector<Case> HeldCases() {
    std::ifstream file(KVD_BIDI_CHARACTER_TEST);
    std::vector<Case> cases;
    std::string line;
    while (std::getline(file, line)) {
        // Made anew for each line, because ParseCase appends to the text, levels and order it is
        // given.
        Case parsed;
        if (!line.empty() && line[0] != '#' && ParseCase(line, parsed)) {
            cases.push_back(std::move(parsed));
        }
    }
    return cases;
}

TEST(BidiCharacterTest, EveryLineOfHeldCharactersGivesItsLevelsAndOrder) {
    const std::vector<Case> cases = HeldCases();
    // Thousands of the file's lines are made of ASCII and Arabic letters alone, in both
    // directions; far fewer means the file was not read.
    ASSERT_GT(cases.size(), 1000u) << "read from " << KVD_BIDI_CHARACTER_TEST;
    std::size_t byDirection[3] = {};
    // The resolver and both vectors serve all cases in turn, so results left over from an earlier
    // line can show up as a mismatch.
    LevelResolver resolver;
    std::vector<std::uint8_t> levels;
    std::vector<std::size_t> order;
    int failures = 0;
    for (const Case& c : cases) {
        ++byDirection[static_cast<int>(c.direction)];
        const int paragraph = resolver.Resolve(c.text, c.direction, levels);
        // Needs the levels Resolve has just written, so the two calls must stay in this order.
        VisualOrder(levels, order);
        if (paragraph != c.paragraphLevel || levels != c.levels || order != c.order) {
            // Every mismatch is counted but only the first ten are printed in full; ADD_FAILURE
            // lets the loop go on, and the total is reported after it.
            if (++failures <= 10) {
                std::string got;
                for (const std::uint8_t level : levels) {
                    // Removed characters are printed as "x", as in the file, so that both lines of
                    // the message can be compared directly.
                    got += level == kRemoved ? "x " : std::to_string(level) + " ";
                }
                got += "; order";
                for (const std::size_t index : order) {
                    got += " " + std::to_string(index);
                }
                ADD_FAILURE() << c.line << "\n  got paragraph " << paragraph << ", levels " << got;
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << cases.size() << " lines";
    // Guards against a run in which the cases of one explicit direction are nearly all missing.
    EXPECT_GT(byDirection[0], 100u);
    EXPECT_GT(byDirection[1], 100u);
}

} // namespace
} // namespace kvd::bidi

/*
 * Checks the shaper that takes its input in pieces against a plain two-pass model of the same
 * work. ReferenceShape is that model: it maps codes to base glyphs in reversed lines, then picks
 * joined forms over the whole text. Fixed cases are cut in two at each place; random streams, long
 * lines and tiny blocks then compare the piecewise, whole-text and code-text routes with the
 * model. A GlyphShaper takes its Feed calls in order and then Finish, which writes the last line
 * and leaves it ready for a new text.
 */
#include "shaping/glyph_shaper.h"

#include "code_streams.h"
#include "core/code_set.h"
#include "core/code_stream.h"
#include "core/text_mapping.h"
#include "shaping/glyph_tables.h"
#include "shaping/join_forms.h"
#include "shaping/reference/map_codes_to_glyphs.h"
#include "shaping/reference/shape_visual_text.h"
#include "shaping/shape_glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using kvd::shaping::GlyphShaper;
using kvd::shaping::ShapeGlyphs;

// Feeds the stream in pieces of the given sizes (the last piece takes the rest).
std::string ShapeInPieces(GlyphShaper& shaper, std::string_view stream,
                          const std::vector<std::size_t>& sizes) {
    std::string out;
    for (const std::size_t size : sizes) {
        // A size past the end takes what is left, and later sizes then feed empty pieces, which
        // must change nothing.
        const std::size_t take = std::min(size, stream.size());
        shaper.Feed(stream.substr(0, take), out);
        stream.remove_prefix(take);
    }
    shaper.Feed(stream, out);
    shaper.Finish(out);
    return out;
}

class GlyphShaperTest : public testing::TestWithParam<kvd::test::ShapeCase> {};

TEST_P(GlyphShaperTest, AnySplitGivesTheWholeTextResult) {
    const std::string& stream = GetParam().stream;
    GlyphShaper shaper;
    // Splits 0 and size() give an empty first or second piece. One shaper serves all the rounds,
    // so anything left over from an earlier text would show up too.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        EXPECT_EQ(ShapeInPieces(shaper, stream, {split}), GetParam().glyphs) << "split " << split;
    }
    const std::vector<std::size_t> bytes(stream.size(), 1);
    EXPECT_EQ(ShapeInPieces(shaper, stream, bytes), GetParam().glyphs) << "byte by byte";
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, GlyphShaperTest, testing::ValuesIn(kvd::test::EdgeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphShaperLineTest, WritesEachLineOnceItsBreakIsRead) {
    GlyphShaper shaper;
    std::string out;
    shaper.Feed(kvd::test::StreamOf({140, 139}), out);
    EXPECT_EQ(out, "");
    // A CR may still turn out to stand alone, so the line waits for the LF.
    shaper.Feed("\r", out);
    EXPECT_EQ(out, "");
    shaper.Feed("\n0140", out);
    // The glyphs are out but their CR LF is held back and appears with the next line, since a
    // break at the very end of the text has to be dropped.
    EXPECT_EQ(out, "\x49\x4D");
    shaper.Finish(out);
    EXPECT_EQ(out, "\x49\x4D\r\n\x4A");
}

// The two passes exactly as described: the first prepends each glyph to its line, the second
// runs over the whole text at once with a digit buffer that it prepends to.
std::string ReferenceShape(std::string_view stream) {
    const std::string prepared = kvd::core::PrepareStream(stream);
    std::string_view rest = prepared;
    std::string line;
    std::string s;
    while (!rest.empty()) {
        // NextGroup also takes the group off the front of rest, which is what ends the loop.
        const std::string_view group = kvd::core::NextGroup(rest);
        if (group == kvd::core::kLineBreakToken) {
            s += line + "\r\n";
            line.clear();
            continue;
        }
        // The non-joiner is looked up as 200, which gives the space seen in the case
        // ZwnjSplitsWord; its own number, 8204, would fall outside the table.
        const int code = group == kvd::core::kZwnjGroup ? 200 : kvd::core::GroupNumber(group);
        // A code without a glyph leaves nothing behind, so the glyphs around it become direct
        // neighbours in the second pass.
        if (code < 256 && kvd::shaping::kBaseGlyphTable[code] != kvd::shaping::kNoGlyph) {
            line.insert(line.begin(), static_cast<char>(kvd::shaping::kBaseGlyphTable[code]));
        }
    }
    if (!line.empty()) {
        s += line + "\r\n";
    }
    // Each line was stored with a CR LF, so taking off two characters drops one final break: a
    // letter and two breaks keep one.
    if (!s.empty()) {
        s.resize(s.size() - 2);
    }
    std::string out;
    std::string digits;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Neighbours come from s, the base glyphs, not from the shaped output. The ends of the
        // text count as spaces, and at a line border the neighbour is a CR or LF.
        const auto left = static_cast<std::uint8_t>(i == 0 ? ' ' : s[i - 1]);
        const auto glyph = static_cast<std::uint8_t>(s[i]);
        const auto right = static_cast<std::uint8_t>(i + 1 == s.size() ? ' ' : s[i + 1]);
        const auto shaped = static_cast<char>(kvd::shaping::ShapeGlyph(left, glyph, right));
        // The first pass reversed the digits along with the letters. Prepending turns them back:
        // 12.5 stands in s as 5.21, and the buffer grows from 5 to .5, 2.5 and 12.5.
        if (std::string_view("0123456789.").find(shaped) != std::string_view::npos) {
            digits.insert(digits.begin(), shaped);
        } else {
            // A glyph that is no digit ends the run, so the buffered digits have to go out ahead
            // of it.
            out += digits;
            out += shaped;
            digits.clear();
        }
    }
    return out + digits;
}

// Streams of letters, digits, signs, dropped codes, line breaks, lone CR and LF and stray
// characters that shift the groups.
std::string RandomStream(std::mt19937& random) {
    // Pieces that are not four characters long put the groups after them out of step, and 0300
    // lies past the last code of the table.
    static const std::vector<std::string> kStray = {"\r\n", "\r", "\n", "08204", "<en>",
                                                    "0",    "7",  "x",  "0820",  "0300"};
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> letter(133, 199);
    std::uniform_int_distribution<int> anyCode(0, 255);
    std::uniform_int_distribution<std::size_t> stray(0, kStray.size() - 1);
    std::string stream;
    for (int n = length(random); n > 0; --n) {
        const int k = kind(random);
        if (k < 5) {
            stream += kvd::test::StreamOf({letter(random)});
        } else if (k < 6) {
            stream += kvd::test::StreamOf({48 + k % 10, 46});
        } else if (k < 8) {
            stream += kvd::test::StreamOf({anyCode(random)});
        } else {
            stream += kStray[stray(random)];
        }
    }
    return stream;
}

TEST(GlyphShaperRandomTest, MatchesTheTwoPassesInAnyPieces) {
    // A fixed seed gives the same streams on each run with the same library, so a failure can be
    // repeated.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pieceSize(0, 9);
    GlyphShaper shaper; // reused: Finish starts it afresh
    for (int round = 0; round < 3000; ++round) {
        const std::string stream = RandomStream(random);
        const std::string expected = ReferenceShape(stream);
        ASSERT_EQ(ShapeGlyphs(stream), expected) << testing::PrintToString(stream);
        std::string twoPasses = kvd::shaping::reference::MapCodesToGlyphs(stream);
        kvd::shaping::reference::ShapeVisualText(twoPasses);
        ASSERT_EQ(twoPasses, expected) << testing::PrintToString(stream);
        std::vector<std::size_t> sizes(stream.size());
        std::generate(sizes.begin(), sizes.end(), [&] { return pieceSize(random); });
        ASSERT_EQ(ShapeInPieces(shaper, stream, sizes), expected) << testing::PrintToString(stream);
    }
}

TEST(GlyphShaperRandomTest, MatchesTheTwoPassesOnLongLines) {
    // Lines of thousands of glyphs (letters, digits, spaces, non-joiners), longer than any
    // room the shapers set aside at first.
    std::mt19937 random(77);
    std::uniform_int_distribution<int> letter(133, 199);
    std::uniform_int_distribution<std::size_t> pieceSize(1, 700);
    for (int round = 0; round < 10; ++round) {
        std::string stream;
        for (int group = 0; group < 6000; ++group) {
            const int kind = static_cast<int>(random() % 20);
            const int code = kind < 14   ? letter(random)
                             : kind < 17 ? '0' + kind % 10 // a digit run now and then
                             : kind < 19 ? ' '
                                         : kvd::core::kZwnjCode;
            stream += code == kvd::core::kZwnjCode ? std::string(kvd::core::kZwnjGroup)
                                                   : kvd::test::StreamOf({code});
            // On average one group in 2500 is followed by a break, so 6000 groups fall into a few
            // long lines.
            if (random() % 2500 == 0) {
                stream += "\r\n";
            }
        }
        const std::string expected = ReferenceShape(stream);
        ASSERT_EQ(ShapeGlyphs(stream), expected);
        // Pieces average about 350 bytes, so one size per 300 bytes is usually enough to reach the
        // end; ShapeInPieces feeds what is left over.
        std::vector<std::size_t> sizes(stream.size() / 300);
        std::generate(sizes.begin(), sizes.end(), [&] { return pieceSize(random); });
        GlyphShaper shaper;
        ASSERT_EQ(ShapeInPieces(shaper, stream, sizes), expected);
    }
}

// Code text of lines from empty to a few hundred groups: letters, digit runs of up to a dozen
// digits and full stops, spaces, non-joiners and codes without a glyph.
std::string RandomCodeText(std::mt19937& random) {
    std::uniform_int_distribution<int> lineLength(0, 300);
    std::uniform_int_distribution<int> letter(133, 199);
    std::uniform_int_distribution<int> runLength(1, 12);
    std::string codes;
    for (int lines = 1 + static_cast<int>(random() % 4); lines > 0; --lines) {
        for (int n = lineLength(random); n > 0; --n) {
            const int kind = static_cast<int>(random() % 10);
            if (kind < 5) {
                codes += static_cast<char>(letter(random));
            } else if (kind < 7) {
                for (int digits = runLength(random); digits > 0; --digits) {
                    codes += "0123456789."[random() % 11];
                }
            } else {
                codes += kind == 7 ? ' ' : kind == 8 ? kvd::core::kCodeTextZwnj : 'a';
            }
        }
        // The last line gets its break half the time, so both endings are tried.
        if (lines > 1 || random() % 2 == 0) {
            codes += kvd::core::kCodeTextLineBreak;
        }
    }
    return codes;
}

std::string StreamOfCodeText(std::string_view codes) {
    std::string stream;
    for (const char c : codes) {
        // Without the cast a letter such as 199 would be negative where char is signed, and
        // StreamOf would write a minus sign into its group.
        stream += c == kvd::core::kCodeTextLineBreak ? "\r\n"
                  : c == kvd::core::kCodeTextZwnj
                      ? std::string(kvd::core::kZwnjGroup)
                      : kvd::test::StreamOf({static_cast<unsigned char>(c)});
    }
    return stream;
}

// A line longer than a block is held in blocks and shaped from its end, its glyph text going
// out through the drain as it is written; tiny blocks put block borders inside digit runs and
// between every letter and its neighbours.
class HeldLineTest : public testing::TestWithParam<std::size_t> {};

TEST_P(HeldLineTest, GoesOutThroughTheDrainAsTheWholeTextResult) {
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::uniform_int_distribution<std::size_t> pieceSize(1, 60);
    std::size_t drains = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string codes = RandomCodeText(random);
        const std::string stream = StreamOfCodeText(codes);
        const std::string expected = ReferenceShape(stream);
        ASSERT_EQ(kvd::shaping::ShapeCodeGlyphs(codes), expected);
        for (const bool asCodes : {false, true}) {
            GlyphShaper shaper(GetParam());
            std::string drained;
            // The drain has to empty out after copying it, or the same glyphs would be counted
            // twice in drained + out.
            shaper.SetDrain([&](std::string& out) {
                drained += out;
                out.clear();
                ++drains;
            });
            std::string_view rest = asCodes ? std::string_view(codes) : std::string_view(stream);
            std::string out;
            while (!rest.empty()) {
                const std::string_view piece = rest.substr(0, pieceSize(random));
                asCodes ? shaper.FeedCodes(piece, out) : shaper.Feed(piece, out);
                rest.remove_prefix(piece.size());
            }
            shaper.Finish(out);
            // What the drain did not take is still in out and comes after what it took.
            ASSERT_EQ(drained + out, expected) << "round " << round << (asCodes ? ", codes" : "");
        }
    }
    // The results above would match even if the drain were never called, so this shows that it
    // was.
    EXPECT_GT(drains, 0u);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, HeldLineTest, testing::Values(1, 4, 64));

} // namespace

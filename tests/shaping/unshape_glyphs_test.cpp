/*
 * Checks that glyph text, a byte string holding each line left to right as drawn, is read back
 * into the editor's stream of codes in reading order. Fixed words and glyph strings pin down known
 * results, random streams from fixed seeds check general properties, and the incremental
 * GlyphUnshaper is compared with the one-call UnshapeGlyphs. Shaping loses information, because
 * several codes can share one glyph position. So the original stream is demanded back only for
 * text in the kept characters; for other text, shaping the result again must give the same glyph
 * text.
 */
#include "shaping/unshape_glyphs.h"

#include "core/text_mapping.h"
#include "shaping/glyph_tables.h"
#include "shaping/glyph_unshaper.h"
#include "shaping/shape_glyphs.h"
#include "tests/support/random_text.h"

#include "code_streams.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using kvd::shaping::CodeChoice;
using kvd::shaping::ShapeGlyphs;
using kvd::shaping::UnshapeGlyphs;
using kvd::test::kBreak;
using kvd::test::kZwnj;
using kvd::test::StreamOf;

// An unmapped character fails here, so a slip in the test data is not mistaken for an unshaping
// error. EXPECT is used because the ASSERT macros need a function returning void.
std::string Stream(std::string_view utf8) {
    const kvd::core::TextMapping mapping = kvd::core::TextToStream(utf8);
    EXPECT_EQ(mapping.unmapped.count, 0u) << utf8;
    return mapping.stream;
}

// Real words and sentences: what comes back from their glyph text, which is the text itself
// where it is written in the characters glyph text keeps.
struct WordCase {
    // Becomes part of the GoogleTest test name, so it must be unique in its suite and free of
    // spaces and punctuation.
    const char* name;
    const char* text;
    const char* recovered; // nullptr: the text itself
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WordCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const WordCase& wordCase, std::ostream* os) {
    *os << wordCase.name;
}

class UnshapeWordsTest : public testing::TestWithParam<WordCase> {};

TEST_P(UnshapeWordsTest, ComesBackAsEditableText) {
    const WordCase& word = GetParam();
    const std::string glyphs = ShapeGlyphs(Stream(word.text));
    const kvd::shaping::UnshapedText unshaped = UnshapeGlyphs(glyphs);
    EXPECT_EQ(unshaped.stream, Stream(word.recovered != nullptr ? word.recovered : word.text));
    EXPECT_EQ(unshaped.unreadable.count, 0u);
    // Holds for the lossy cases too: a word may come back in other codes, but those codes must
    // draw the same. "1403, 2024;" returns with Persian digits and punctuation, yet shapes to the
    // identical bytes.
    EXPECT_EQ(ShapeGlyphs(unshaped.stream), glyphs);
}

INSTANTIATE_TEST_SUITE_P(
    Persian, UnshapeWordsTest,
    testing::Values(
        WordCase{"Salam", "سلام", nullptr}, WordCase{"HelloWorld", "سلام دنیا", nullptr},
        WordCase{"Sentence", "زبان فارسی زبان رسمی ایران است.", nullptr},
        WordCase{"EveryJoiningLetter", "پژوهشگر چیزی غریب یافت؛ ثروت ضعیف صبح ظهر ذهن عشق خط.",
                 nullptr},
        WordCase{"TahInEveryForm", "طوطی شرط مطلب طلا خط", nullptr},
        WordCase{"AlefWithMaddaAndHamza", "آب أحمد", nullptr},
        WordCase{"Diacritics", "لطفاً بُرد", nullptr},
        WordCase{"PersianDigitsAndPunctuation", "قیمت: ۱۲.۵ تومان، چرا؟", nullptr},
        WordCase{"Date", "۱۴۰۳/۱۰/۰۴", nullptr}, WordCase{"Brackets", "(کتاب) <یک>", nullptr},
        WordCase{"Lines", "یک\r\n\r\nدو\r\nسه", nullptr},
        WordCase{"TextEndingWithAnEmptyLine", "یک\r\n\r\n", nullptr},
        WordCase{"ZwnjBecomesASpace", "می‌خواهم کتاب‌ها", "می خواهم کتاب ها"},
        WordCase{"KafAndArabicYehComeBackPersian", "كتاب يوسف", "کتاب یوسف"},
        WordCase{"WawWithHamzaAndTehMarbuta", "مؤمن مدرسة", "مومن مدرسه"},
        WordCase{"AsciiDigitsAndCommaComeBackPersian", "1403, 2024;", "۱۴۰۳، ۲۰۲۴؛"},
        WordCase{"SquareAndCurlyBracketsComeBackAsParentheses", "[یک] {دو}", "(یک) (دو)"},
        WordCase{"LatinLettersAreGone", "kvd سلام", " سلام"},
        WordCase{"FinalLineBreakIsGone", "سلام\r\n", "سلام"}),
    [](const auto& info) { return std::string(info.param.name); });

// The glyph texts of the shaping examples, read backwards.
struct GlyphCase {
    const char* name;
    // Bytes in drawn order, leftmost first. Cases build it from plain literals, so a zero byte
    // would end the string early. A hex escape takes in all hex digits that follow, so a digit or
    // a letter A to F after one must be written as an escape as well.
    std::string glyphs;
    std::string stream;
};

void PrintTo(const GlyphCase& glyphCase, std::ostream* os) {
    *os << glyphCase.name;
}

// Serves two suites. In the one for letters drawn apart, the glyph before decides little if the
// next one is ambiguous: 8A followed in reading order by BB gives 155, 167, as BB may be a joined
// form. 8A followed by 4A gives 155, ZWNJ, 140, because 4A is the isolated beh and shows that the
// two did not join.
class UnshapeGlyphTextTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(UnshapeGlyphTextTest, GivesTheStream) {
    const kvd::shaping::UnshapedText unshaped = UnshapeGlyphs(GetParam().glyphs);
    EXPECT_EQ(unshaped.stream, GetParam().stream);
    EXPECT_EQ(unshaped.unreadable.count, 0u);
}

// Lines are read from the right, but a digit run keeps its own order: for 31 32 20 4A, 4A gives
// 140, 20 gives 32, and the run then gives 179, 180. A quotation mark splits a run, so 35 22 31
// comes back as 179, 34, 183. Brackets swap: 29 at the right end is the opening 40. A line break
// at the end of glyph text comes back as two, since shaping drops a final one and the empty last
// line would otherwise be lost.
INSTANTIATE_TEST_SUITE_P(
    ShapingExamplesBackwards, UnshapeGlyphTextTest,
    testing::Values(
        GlyphCase{"BehAlef", "\x49\x4D", StreamOf({140, 139})},
        GlyphCase{"BehBehBeh", "\x4B\x4C\x4D", StreamOf({140, 140, 140})},
        GlyphCase{"SeenLamAlefMeem", "\xB3\x49\xB1\x77", StreamOf({151, 163, 139, 164})},
        GlyphCase{"LoneBeh", "\x4A", StreamOf({140})},
        GlyphCase{"DigitsKeptLeftToRight", "\x31\x32\x20\x4A", StreamOf({140, 32, 179, 180})},
        GlyphCase{"FullStopInDigitRun", "\x31\x32\x2E\x35", StreamOf({179, 180, 46, 183})},
        // The separator and the quotation mark share 22; the quotation mark is far more common.
        GlyphCase{"DecimalSeparatorComesBackAsQuotationMark", "\x35\x22\x31",
                  StreamOf({179, 34, 183})},
        GlyphCase{"LineBreak", "\x4A\r\n\x48", StreamOf({140, kBreak, 139})},
        GlyphCase{"TextEndingWithLineBreak", "\x4A\r\n", StreamOf({140, kBreak, kBreak})},
        GlyphCase{"ZwnjWasASpace", "\xB4\xC0\x48\xBB\x69\x20\xC2\xB6",
                  StreamOf({164, 198, 32, 146, 167, 139, 166, 164})},
        GlyphCase{"DiacriticBetweenLetters", "\x4A\xD2\x4A", StreamOf({140, 173, 140})},
        GlyphCase{"ParenthesesMirrored", "\x28\x4A\x29", StreamOf({40, 140, 41})},
        GlyphCase{"LessAndGreaterMirrored", "\x3C\x4A\x3E", StreamOf({60, 140, 62})},
        GlyphCase{"AlefDoesNotJoinForward", "\x4A\x48", StreamOf({139, 140})},
        GlyphCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Letters drawn apart that would join get a zero-width non-joiner, so that they shape apart
// again; forms that may be read as joined get none.
INSTANTIATE_TEST_SUITE_P(
    DrawnApart, UnshapeGlyphTextTest,
    testing::Values(
        GlyphCase{"TwoIsolatedBehs", "\x4A\x4A", StreamOf({140, kZwnj, 140})},
        GlyphCase{"FinalBehThenInitialBeh", "\x49\x4D\x4B\x4D",
                  StreamOf({140, 140, kZwnj, 140, 139})},
        GlyphCase{"IsolatedBehThenWaw", "\xBB\x4A", StreamOf({140, kZwnj, 167})},
        GlyphCase{"IsolatedTahThenIsolatedBeh", "\x4A\x8A", StreamOf({155, kZwnj, 140})},
        GlyphCase{"InitialTahThenFinalWawJoin", "\xBB\x8A", StreamOf({155, 167})},
        GlyphCase{"TahThenIsolatedWawMayJoin", "\xBB\x8A\x20\x4A", StreamOf({140, 32, 155, 167})},
        GlyphCase{"WawNeverJoinsForward", "\x4A\xBB", StreamOf({167, 140})},
        GlyphCase{"InitialBehReachingForwardIsLeftAlone", "\x48\x4D", StreamOf({140, 139})},
        GlyphCase{"DigitBetween", "\x4A\x31\x4A", StreamOf({140, 179, 140})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnshapeGlyphsTest, LineEndsOfEveryKindAreOneLineBreak) {
    const std::string expected = StreamOf({140, kBreak, 139});
    for (const char* glyphs : {"\x4A\r\n\x48", "\x4A\r\x48", "\x4A\n\x48"}) {
        EXPECT_EQ(UnshapeGlyphs(glyphs).stream, expected);
    }
    // Read as CR, CR LF, LF: only a CR directly followed by LF pairs up, so four bytes make three
    // breaks.
    EXPECT_EQ(UnshapeGlyphs("\x4A\r\r\n\n\x48").stream,
              StreamOf({140, kBreak, kBreak, kBreak, 139}));
}

// The choice changes digits and punctuation but not letters: 31 gives 49 here and 179 under the
// Persian choice, while C1 gives 198 in both. The run 31 32 still keeps its order inside the
// reversed line.
TEST(UnshapeGlyphsTest, AsciiChoiceGivesAsciiDigitsAndPunctuation) {
    EXPECT_EQ(UnshapeGlyphs("\x3F\x2C\x31\x32\x3B\xA8\x20\xC1", CodeChoice::kAscii).stream,
              StreamOf({198, 32, 195, 59, 49, 50, 44, 63}));
}

// The length of 10 is passed because the last byte is zero and would be cut off if the string were
// built from the literal alone.
TEST(UnshapeGlyphsTest, LeavesOutAndCountsPositionsThatShapingNeverWrites) {
    // 80 (the euro sign as text) and "#" are no glyph; 00 neither.
    const kvd::shaping::UnshapedText unshaped =
        UnshapeGlyphs(std::string("\x4A\x4A\r\n\x4A\x80\x4A#\x48\0", 10));
    // The first line has two isolated behs side by side and gets a ZWNJ. In the second, the
    // unreadable 80 stands between two such behs, so none is put in, although 80 itself leaves
    // nothing in the stream.
    EXPECT_EQ(unshaped.stream, StreamOf({140, kZwnj, 140, kBreak, 139, 140, 140}));
    EXPECT_EQ(unshaped.unreadable.count, 3u);
    EXPECT_EQ(unshaped.unreadable.line, 2u);
    // Columns count from 1 at the left edge of the drawn line. Reading from the right meets 00 and
    // "#" first, but the position reported is the leftmost, 80, after one 4A.
    EXPECT_EQ(unshaped.unreadable.column, 2u);
    EXPECT_EQ(unshaped.unreadable.codePoint, U'\u20AC');
}

TEST(UnshapeGlyphsTest, PositionsAreReadableExactlyWhenShapingWritesThem) {
    std::string shapingWrites(256, '\0');
    for (int code = 0; code < 256; ++code) {
        // A space joins to nothing and beh (140) joins on both sides, so the four pairs of
        // neighbours bring out the isolated, initial, medial and final form of each joining
        // letter.
        for (const int left : {32, 140}) {
            for (const int right : {32, 140}) {
                for (const char glyph : ShapeGlyphs(StreamOf({left, code, right}))) {
                    // char may be signed, and positions from 80 up would then be negative indexes.
                    shapingWrites[static_cast<unsigned char>(glyph)] = 1;
                }
            }
        }
    }
    for (int position = 0; position < 256; ++position) {
        // These two are line ends in glyph text, not glyphs, so readability does not apply to
        // them.
        if (position == '\r' || position == '\n') {
            continue;
        }
        const std::string glyphs(1, static_cast<char>(position));
        EXPECT_EQ(UnshapeGlyphs(glyphs).unreadable.count, shapingWrites[position] ? 0u : 1u)
            << std::hex << position;
    }
}

// Editor codes of every kind: letters of each join class, digits, full stops, brackets,
// diacritics, codes without a glyph, ZWNJ groups and line breaks.
std::string RandomStream(std::mt19937& random, std::size_t groups) {
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> anyCode(0, 255);
    const std::vector<int> common = {32, 46, 49, 139, 140, 155, 163, 167, 179, 198, 40, 173};
    std::uniform_int_distribution<std::size_t> pickCommon(0, common.size() - 1);
    std::string stream;
    for (std::size_t i = 0; i < groups; ++i) {
        // Of ten equally likely kinds, one is a line break, one a ZWNJ, three any code at all and
        // five a code from common. The weight on common makes joins and digit runs frequent, while
        // the free codes still reach those without a glyph.
        const int k = kind(random);
        if (k == 0) {
            stream += StreamOf({kBreak});
        } else if (k == 1) {
            stream += StreamOf({kZwnj});
        } else if (k < 5) {
            stream += StreamOf({anyCode(random)});
        } else {
            stream += StreamOf({common[pickCommon(random)]});
        }
    }
    return stream;
}

TEST(UnshapeGlyphsProperty, ShapingWhatComesBackGivesTheSameGlyphText) {
    std::mt19937 random(14);
    for (int round = 0; round < 2000; ++round) {
        const std::string glyphs = ShapeGlyphs(RandomStream(random, round % 60));
        // Both choices must satisfy this, since a Persian and an ASCII digit share a position and
        // so draw alike. The random stream itself is not compared, because it may hold codes that
        // come back as others.
        for (const CodeChoice choice : {CodeChoice::kPersian, CodeChoice::kAscii}) {
            const kvd::shaping::UnshapedText unshaped = UnshapeGlyphs(glyphs, choice);
            ASSERT_EQ(unshaped.unreadable.count, 0u) << "round " << round;
            ASSERT_EQ(ShapeGlyphs(unshaped.stream), glyphs) << "round " << round;
        }
    }
}

// The codes that glyph text gives back, one for each position shaping writes.
std::vector<int> KeptCodes() {
    std::vector<int> kept;
    for (const std::int16_t code : kvd::shaping::CodesOfBaseGlyphs(CodeChoice::kPersian)) {
        // A negative entry marks a position with no code to give back.
        if (code >= 0) {
            kept.push_back(code);
        }
    }
    return kept;
}

TEST(UnshapeGlyphsProperty, TextInTheKeptCharactersComesBackExactly) {
    const std::vector<int> kept = KeptCodes();
    std::uniform_int_distribution<std::size_t> pick(0, kept.size() - 1);
    std::uniform_int_distribution<int> lineBreak(0, 15);
    std::mt19937 random(1403);
    for (int round = 0; round < 2000; ++round) {
        std::string stream;
        for (int i = 0; i < round % 50; ++i) {
            stream += lineBreak(random) == 0 ? StreamOf({kBreak}) : StreamOf({kept[pick(random)]});
        }
        stream += StreamOf({kept[pick(random)]}); // a final line break leaves no trace
        ASSERT_EQ(UnshapeGlyphs(ShapeGlyphs(stream)).stream, stream) << "round " << round;
    }
}

TEST(UnshapeGlyphsProperty, KeptCharactersArePersian) {
    const std::vector<int> kept = KeptCodes();
    // A position gives back one code per choice, so under kPersian the digits 178 and 187 must be
    // present, and 48 and 57, the ASCII 0 and 9, absent.
    for (const int persian : {195, 198, 167, 166, 178, 187, 130, 131, 132, 40, 41, 60, 62, 32}) {
        EXPECT_NE(std::find(kept.begin(), kept.end(), persian), kept.end()) << persian;
    }
    for (const int replaced : {162, 169, 168, 138, 136, 141, 48, 57, 44, 59, 63, 91, 93, 200}) {
        EXPECT_EQ(std::find(kept.begin(), kept.end(), replaced), kept.end()) << replaced;
    }
}

TEST(GlyphUnshaperTest, PiecesGiveTheSameAsTheWholeText) {
    // Random bytes, with glyphs, CR and LF made common so lines and joins occur.
    const std::vector<std::string_view> tokens = {"\r",   "\n",   "\r\n", "\x4A", "\x4D", "\x4B",
                                                  "\x8A", "\xBB", "\x20", "\x31", "\x2E", "\x80",
                                                  "\x01", "\xFF", "\x48", "\x88"};
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const std::string glyphs = kvd::test::RandomText(random, tokens, round % 90);
        const kvd::shaping::UnshapedText whole = UnshapeGlyphs(glyphs);
        kvd::shaping::GlyphUnshaper unshaper;
        std::string stream;
        // Pieces of 0 to 7 bytes can end on a CR with its LF opening the next piece, which must
        // still make one break. An empty text gives no pieces, so Finish alone has to produce the
        // right result.
        for (const std::string_view piece : kvd::test::RandomPieces(random, glyphs, 0, 7)) {
            unshaper.Feed(piece, stream);
        }
        // The last line may have no line end to close it, and a line is read from its right end,
        // so the stream is complete only after this call.
        unshaper.Finish(stream);
        const kvd::core::UnmappedChars& unreadable = unshaper.Unreadable();
        ASSERT_EQ(stream, whole.stream) << "round " << round;
        ASSERT_EQ(unreadable.count, whole.unreadable.count) << "round " << round;
        ASSERT_EQ(unreadable.line, whole.unreadable.line) << "round " << round;
        ASSERT_EQ(unreadable.column, whole.unreadable.column) << "round " << round;
    }
}

// A line longer than a block is read back from its end in blocks, its stream going out through
// the drain as it is written; tiny blocks put block borders inside digit runs and between
// letters drawn apart.
class HeldGlyphLineTest : public testing::TestWithParam<std::size_t> {};

TEST_P(HeldGlyphLineTest, GoesOutThroughTheDrainAsTheWholeTextResult) {
    const std::vector<std::string_view> tokens = {
        "\x4A", "\x4D", "\x4B",         "\x4C", "\x8A", "\xBB", "\x48", "\x49", "\x20", "\x31",
        "\x32", "\x2E", "\x31\x32\x33", "\x01", "\xFF", "\r\n", "\x4A", "\x4D", "\x4B", "\x35"};
    // Seeding with the block size gives each instance its own texts, and the same ones on every
    // run.
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::size_t drains = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string glyphs = kvd::test::RandomText(random, tokens, round % 600);
        const kvd::shaping::UnshapedText whole = UnshapeGlyphs(glyphs);
        kvd::shaping::GlyphUnshaper unshaper(CodeChoice::kPersian, GetParam());
        std::string drained;
        // The drain takes over what has been written and empties the string; codes left in it
        // would turn up twice in drained + stream.
        unshaper.SetDrain([&](std::string& stream) {
            drained += stream;
            stream.clear();
            ++drains;
        });
        std::string stream;
        for (const std::string_view piece : kvd::test::RandomPieces(random, glyphs, 0, 40)) {
            unshaper.Feed(piece, stream);
        }
        unshaper.Finish(stream);
        // What was drained comes first and stream holds only the rest, so joining them in this
        // order also checks that blocks leave in reading order.
        ASSERT_EQ(drained + stream, whole.stream) << "round " << round;
        ASSERT_EQ(unshaper.Unreadable().count, whole.unreadable.count) << "round " << round;
        ASSERT_EQ(unshaper.Unreadable().column, whole.unreadable.column) << "round " << round;
    }
    // If the drain were never called, the comparisons above could pass through stream alone.
    EXPECT_GT(drains, 0u);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, HeldGlyphLineTest, testing::Values(1, 4, 64));

} // namespace

/*
 * Holds code text, which has one byte per code, against the digit stream that the same text gives.
 * CodesAsStream spells the bytes out as groups, and the result must equal that of TextToStream,
 * along with the report of left-out characters. CodeBuilder, fed in pieces, must in turn equal
 * TextToCodes on the whole text. No expected values are written out: each mapping is the measure
 * of the other.
 */
#include "core/text_mapping.h"

#include "tests/support/random_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Code text written out as the stream groups it stands for.
std::string CodesAsStream(std::string_view codes) {
    std::string stream;
    for (const char c : codes) {
        // The line break and the ZWNJ each take one reserved byte in code text, so they are tested
        // before the byte is read as a code.
        if (c == kvd::core::kCodeTextLineBreak) {
            stream += "\r\n";
        } else if (c == kvd::core::kCodeTextZwnj) {
            stream += "08204";
        } else {
            // Codes from 128 up are negative where char is signed. The cast keeps 0x8B as 139,
            // which the digits below write as 0139.
            const int code = static_cast<unsigned char>(c);
            stream += '0';
            stream += static_cast<char>('0' + code / 100);
            stream += static_cast<char>('0' + code / 10 % 10);
            stream += static_cast<char>('0' + code % 10);
        }
    }
    return stream;
}

void ExpectSameReport(const kvd::core::UnmappedChars& codes,
                      const kvd::core::UnmappedChars& stream) {
    EXPECT_EQ(codes.count, stream.count);
    EXPECT_EQ(codes.line, stream.line);
    EXPECT_EQ(codes.column, stream.column);
    EXPECT_EQ(codes.codePoint, stream.codePoint);
}

// Every kind of character the mapping tells apart, whole and broken.
const std::vector<std::string_view> kTokens = {
    "a",
    " ",
    "7",
    ".",
    std::string_view("\0", 1),
    "\t",
    "\xD8\xA8",
    "\xD9\x85",
    "\xDB\x8C",
    "\xDA\xAF", // Persian letters
    "\xD9\xA3",
    "\xDB\xB5",     // both sets of digits
    "\xE2\x80\x8C", // ZWNJ
    "\r",
    "\n",
    "\r\n",
    "\xE2\x80\xA8",
    "\xE2\x80\xA9", // line breaks
    "\xEF\xBB\xBB",
    "\xEF\xB7\xBA",
    "\xEF\xB1\x9E",
    "\xEF\xBA\x8E", // presentation forms
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xC3\xA9", // no code
    "\xD8",
    "\xE2\x80",
    "\xF0\x9F\x98",
    "\x80",
    "\xC0\xAF",
    "\xED\xA0\x80",
    "\xFF", // invalid
};

TEST(TextToCodes, GivesTheGroupsAndReportOfTheStreamForRandomTexts) {
    std::mt19937 random(2026);
    for (int round = 0; round < 300; ++round) {
        const std::string text = kvd::test::RandomText(random, kTokens, 1 + round % 60);
        const kvd::core::TextMapping stream = kvd::core::TextToStream(text);
        const kvd::core::TextMapping codes = kvd::core::TextToCodes(text);
        ASSERT_EQ(CodesAsStream(codes.stream), stream.stream) << "round " << round;
        ExpectSameReport(codes.unmapped, stream.unmapped);
    }
}

TEST(CodeBuilder, InRandomPiecesEqualsTheWholeText) {
    std::mt19937 random(1404);
    for (int round = 0; round < 300; ++round) {
        const std::string text = kvd::test::RandomText(random, kTokens, 200);
        const kvd::core::TextMapping whole = kvd::core::TextToCodes(text);
        kvd::core::CodeBuilder builder;
        std::string codes;
        for (const std::string_view piece : kvd::test::RandomPieces(random, text, 0, 9)) {
            builder.Append(piece, codes);
        }
        // Only the end of the text settles what the last piece left open, such as a lone \xD8
        // whose second byte never comes, so Finish must run before anything is compared.
        builder.Finish(codes);
        ASSERT_EQ(codes, whole.stream) << "round " << round;
        ExpectSameReport(builder.Unmapped(), whole.unmapped);
        // A CR LF cut between two pieces must count as one break, so the builder's count is held
        // against the break bytes actually written.
        EXPECT_EQ(builder.LineBreaks(),
                  static_cast<std::size_t>(
                      std::count(codes.begin(), codes.end(), kvd::core::kCodeTextLineBreak)));
    }
}

// Long runs of common characters, where the mapping takes its fast loop, broken at every
// offset by a character that needs care.
TEST(TextToCodes, AgreesWithTheStreamAroundEveryBreakInALongRun) {
    const std::string run =
        "\xD8\xA8\xD9\x85 abc \xDB\xB5\xDB\xB6 \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    for (const std::string_view odd : {"\r\n", "\xE2\x80\x8C", "\xD8", "\xEF\xBB\xBB", "\x80"}) {
        // The 22-byte run is doubled, so common characters follow the odd one even at the last
        // offset. Offsets such as 1 fall inside a two-byte character and break that one as well.
        for (std::size_t at = 0; at <= run.size(); ++at) {
            std::string text = run + run;
            text.insert(at, odd);
            const kvd::core::TextMapping stream = kvd::core::TextToStream(text);
            const kvd::core::TextMapping codes = kvd::core::TextToCodes(text);
            ASSERT_EQ(CodesAsStream(codes.stream), stream.stream) << at;
            ExpectSameReport(codes.unmapped, stream.unmapped);
        }
    }
}

} // namespace

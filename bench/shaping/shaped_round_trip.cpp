// Shapes random lines, reads each back and shapes it again, and prints how many came out other
// than they were shaped, with the time taken. The lines are those of the round-trip tests,
// as many and as long as asked:
//   shaped_round_trip lines COUNT [TOKENS_PER_LINE_GROUP] [SEED]
//   shaped_round_trip paragraphs COUNT [LINES_PER_PARAGRAPH] [SEED]
// "lines" joins that many random lines (unpaired brackets anywhere) into one; "paragraphs" has
// bracket pairs across them.

#include "shaping/shaped_line_reader.h"
#include "shaping/shaped_line_writer.h"
#include "tests/shaping/persian_lines.h"
#include "tests/shaping/utf32_text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: shaped_round_trip lines|paragraphs COUNT [JOINED] [SEED]\n";
        return 2;
    }
    const bool paragraphs = std::string(argv[1]) == "paragraphs";
    const long count = std::atol(argv[2]);
    const int joined = argc > 3 ? std::atoi(argv[3]) : 1;
    std::mt19937 random(argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1);
    kvd::shaping::ShapedLineWriter writer;
    kvd::shaping::ShapedLineReader reader;
    long failed = 0;
    std::size_t characters = 0;
    std::chrono::steady_clock::duration reading{};
    std::u32string line, visual, logical, again;
    for (long n = 0; n < count; ++n) {
        if (paragraphs) {
            line = kvd::test::RandomPersianParagraph(random, joined);
        } else {
            line = kvd::test::RandomPersianLine(random, {});
            for (int j = 1; j < joined; ++j) {
                line += U' ';
                line += kvd::test::RandomPersianLine(random, {});
            }
        }
        characters += line.size();
        visual.clear();
        writer.Append(line, visual);
        logical.clear();
        const auto start = std::chrono::steady_clock::now();
        reader.Append(visual, logical);
        reading += std::chrono::steady_clock::now() - start;
        again.clear();
        writer.Append(logical, again);
        if (again != visual && ++failed <= 3 && line.size() < 200) {
            std::cout << "read back to another order: " << kvd::test::Utf8(line) << '\n';
        }
    }
    const double seconds = std::chrono::duration<double>(reading).count();
    std::printf("%ld %s, %zu characters: %ld read back to another order; reading %.2f s, %.1f "
                "ns a character\n",
                count, paragraphs ? "paragraphs" : "lines", characters, failed, seconds,
                seconds * 1e9 / static_cast<double>(characters));
    return failed == 0 ? 0 : 1;
}

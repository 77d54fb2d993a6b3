// Shaped Unicode beside the peers that write it: GNU FriBidi's command line and Python's
// arabic_reshaper with python-bidi, on random Persian lines.

#include "shaping/shaped_line_writer.h"
#include "tests/shaping/persian_lines.h"
#include "tests/shaping/utf32_text.h"
#include "tests/support/run_program.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kvd::shaping {
namespace {

constexpr int kLines = 3000;

std::vector<std::u32string> RandomLines(unsigned seed, const kvd::test::PersianLineKinds& kinds) {
    std::mt19937 random(seed);
    std::vector<std::u32string> lines;
    while (lines.size() < kLines) {
        std::u32string line = kvd::test::RandomPersianLine(random, kinds);
        // Python's reshaper writes its own ligature for the word of God; FriBidi does not.
        if (kinds.diacritics || line.find(U"الله") == std::u32string::npos) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Each line of what the peer writes for the lines, given as a file.
std::vector<std::u32string> PeerLines(const std::vector<std::string>& command,
                                      const std::vector<std::u32string>& lines) {
    kvd::test::TemporaryFolder folder;
    std::string text;
    for (const std::u32string& line : lines) {
        text += kvd::test::Utf8(line) + '\n';
    }
    const std::string input = folder.Write("lines.txt", text);
    std::vector<std::string> args = command;
    args.push_back(input);
    const kvd::test::ProgramResult result = kvd::test::RunProgram(args);
    EXPECT_EQ(result.exitCode, 0) << command[0] << ": " << result.err;
    std::vector<std::u32string> written;
    std::istringstream out(result.out);
    std::string line;
    while (std::getline(out, line)) {
        written.push_back(kvd::test::Utf32(line));
    }
    return written;
}

std::string Hex(std::u32string_view text) {
    std::ostringstream out;
    out << std::hex << std::uppercase;
    for (const char32_t c : text) {
        out << static_cast<unsigned long>(c) << ' ';
    }
    return out.str();
}

void ExpectSameLines(const std::vector<std::u32string>& lines,
                     const std::vector<std::u32string>& peer) {
    ASSERT_EQ(peer.size(), lines.size());
    ShapedLineWriter writer;
    int differing = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::u32string ours;
        writer.Append(lines[i], ours);
        if (ours != peer[i] && ++differing <= 5) {
            ADD_FAILURE() << "line " << Hex(lines[i]) << "\n  peer " << Hex(peer[i]) << "\n  ours "
                          << Hex(ours);
        }
    }
    EXPECT_EQ(differing, 0) << "of " << lines.size() << " lines";
}

// FriBidi with its three differences: no U+FEFF filler after a ligature, no non-joiner, and
// hamza in its isolated form like every other letter.
TEST(ShapedTextPeers, AgreesWithFriBidi) {
    const std::vector<std::u32string> lines = RandomLines(24, {});
    std::vector<std::u32string> peer =
        PeerLines({"fribidi", "--rtl", "--nopad", "--nobreak"}, lines);
    ASSERT_FALSE(peer.empty()) << "fribidi (Debian libfribidi-bin) wrote nothing";
    for (std::u32string& line : peer) {
        std::erase(line, U'\uFEFF');
        std::erase(line, U'\u200C');
        std::replace(line.begin(), line.end(), U'\u0621', U'\uFE80');
    }
    ExpectSameLines(lines, peer);
}

// Without brackets beside Latin words, diacritics and the word of God, where the two Python
// packages differ from FriBidi, they write the same as it; the reshaper also lets AE and alef
// maksura join as letters that have no forms for it.
TEST(ShapedTextPeers, AgreesWithArabicReshaperAndPythonBidi) {
    const std::string script =
        "import sys, arabic_reshaper\n"
        "from bidi.algorithm import get_display\n"
        "for line in open(sys.argv[1], encoding='utf-8').read().splitlines():\n"
        "    sys.stdout.buffer.write((get_display(arabic_reshaper.reshape(line), base_dir='R')"
        " + '\\n').encode('utf-8'))\n";
    // Brackets without Latin words, and Latin words without brackets.
    for (const bool latin : {false, true}) {
        SCOPED_TRACE(latin ? "Latin words" : "brackets");
        kvd::test::PersianLineKinds kinds;
        kinds.latin = latin;
        kinds.brackets = !latin;
        kinds.diacritics = false;
        kinds.without = U"\u0649\u06D5";
        const std::vector<std::u32string> lines = RandomLines(latin ? 9 : 10, kinds);
        const std::vector<std::u32string> peer = PeerLines({KVD_PEER_PYTHON, "-c", script}, lines);
        ASSERT_FALSE(peer.empty())
            << "Debian's python3-arabic-reshaper and python3-bidi are not there";
        ExpectSameLines(lines, peer);
    }
}

} // namespace
} // namespace kvd::shaping

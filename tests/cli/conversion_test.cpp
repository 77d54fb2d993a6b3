// Every pair of formats: the bytes kvd-convert writes equal what the editor's libraries give
// for the same text, for a small text and for one large enough to be read in many pieces.

#include "cli/kvd_convert.h"
#include "conversions/left_out_message.h"
#include "conversions/reference_resolver.h"
#include "core/text_mapping.h"
#include "documents/document_file.h"
#include "documents/html_export.h"
#include "documents/shaped_export.h"
#include "documents/shaped_import.h"
#include "documents/utf8_export.h"
#include "run_cli.h"
#include "shaping/codes_without_glyph.h"
#include "shaping/shape_glyphs.h"
#include "shaping/unshape_glyphs.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using kvd::test::RunCli;
using kvd::test::TemporaryFolder;

// Persian with a zero-width non-joiner, both digit sets, punctuation, a lam-alef ligature,
// characters outside the code set, every kind of line end and trailing empty lines.
const std::string kUtf8Text = "سلام، دنیا! ۱۲۳.۵ (کتاب) ٤٥\r\n"
                              "می\u200Cخواهم <b> & \"x\" \uFEFB é\n"
                              "سطر\rپایان ؟\u2028end\r\n\r\n";

const std::string kNumberText = "&#1587;&#1604;&#1575;&#x645; &amp;lt; &#8204;&#1605;\r\n"
                                "&lt;b&gt; &quot;q&quot; &apos; &#1777;&#1632; ب&#233;\r\n";

// A document: alef beh, ZWNJ (200), a Persian digit (201), a lone LF, "<" and "&", lone CR,
// bytes that name no character (210, 0), trailing line ends.
const std::string kDocument =
    std::string("\x8B\x8C\xC8\xC9\x0A\x41<&\r\n\r", 11) + std::string("\x8D\xD2\x00x\r\n\r\n\r", 8);

const std::string kStream = "0151016301390164\r\n014008204082040140\r\n"
                            "00600062003801a9\r\n0300\r\n\r\n";

// Glyph text: a shaped sentence with digits and brackets, letters drawn apart, every kind of
// line end and positions that glyph text never holds.
const std::string kGlyphText =
    kvd::shaping::ShapeGlyphs(kvd::core::TextToStream(kUtf8Text).stream) +
    "\r\x4A\x4A\x80\n\x28\x31\x2E\x35\x29#\r\n\r\n";

// Shaped text as the export writes it, then FriBidi's filler after a ligature, a non-joiner
// already there, a character outside the code set and a byte that is not UTF-8.
const std::string kShapedText =
    kvd::documents::ShapedExportBytes(kvd::core::TextToStream(kUtf8Text).stream) +
    "\uFEE1\uFEFC\uFEFF\uFEB3 \uFE8F\u200C\uFBFC é\xD8\r\n";

std::string InputFor(const std::string& from) {
    if (from == "forms") {
        return kShapedText;
    }
    if (from == "kvd") {
        return kDocument;
    }
    if (from == "utf8") {
        return kUtf8Text;
    }
    if (from == "utf8-number") {
        return kNumberText;
    }
    if (from.starts_with("vgf")) {
        return kGlyphText;
    }
    return kStream;
}

// The page's code stream for the input, by the libraries.
std::string StreamOf(const std::string& from, const std::string& input) {
    if (from == "forms") {
        return kvd::documents::ShapedTextToStream(input, nullptr);
    }
    if (from == "kvd") {
        return kvd::documents::ReadDocumentText(input).stream;
    }
    if (from == "utf8") {
        return kvd::core::TextToStream(input).stream;
    }
    if (from == "utf8-number") {
        return kvd::core::TextToStream(kvd::conversions::ResolveReferences(input)).stream;
    }
    if (from.starts_with("vgf")) {
        return kvd::shaping::UnshapeGlyphs(input, from == "vgf" ? kvd::shaping::CodeChoice::kPersian
                                                                : kvd::shaping::CodeChoice::kAscii)
            .stream;
    }
    return input;
}

// What the editor's command for the format writes for the stream.
std::string OutputOf(const std::string& to, const std::string& stream) {
    if (to == "vgf") {
        return kvd::shaping::ShapeGlyphs(stream);
    }
    if (to == "utf8") {
        return kvd::documents::Utf8ExportBytes(stream, modConvert::UnicodeModeOf(0));
    }
    if (to == "utf8-number") {
        return kvd::documents::Utf8ExportBytes(stream, modConvert::UnicodeModeOf(1));
    }
    if (to == "html") {
        return kvd::documents::HtmlExportBytes(stream, modConvert::UnicodeModeOf(0));
    }
    if (to == "html-number") {
        return kvd::documents::HtmlExportBytes(stream, modConvert::UnicodeModeOf(2));
    }
    if (to == "kvd") {
        return kvd::documents::DocumentBytesOfStream(stream);
    }
    if (to == "forms") {
        return kvd::documents::ShapedExportBytes(stream);
    }
    return stream;
}

// Repeated past several reading pieces, with a length that splits lines, UTF-8 sequences,
// groups and CR LF pairs at the piece boundaries.
std::string Large(const std::string& text) {
    std::string large;
    while (large.size() < 3'000'000) {
        large += text;
    }
    return large;
}

// The text as one line: its line ends taken out, so that repeated it makes a line of megabytes,
// which glyph text holds and writes in pieces.
std::string OneLine(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    for (std::size_t at = 0; (at = text.find("\u2028", at)) != std::string::npos;) {
        text.replace(at, 3, " ");
    }
    return text;
}

enum class Size { Small, Large, LongLine };

using PairCase = std::tuple<std::string, std::string, Size>;

class FormatPairTest : public testing::TestWithParam<PairCase> {};

TEST_P(FormatPairTest, WritesWhatTheEditorWrites) {
    const auto& [from, to, size] = GetParam();
    const std::string input = size == Size::Small   ? InputFor(from)
                              : size == Size::Large ? Large(InputFor(from))
                                                    : Large(OneLine(InputFor(from)));
    const std::string expected = OutputOf(to, StreamOf(from, input));

    const TemporaryFolder folder;
    const std::string inputFile = folder.Write("input", input);
    const auto toFile =
        RunCli({"--from", from, "--to", to, "-o", folder.File("output"), inputFile});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_TRUE(kvd::test::ReadBytes(folder.File("output")) == expected);

    const auto piped = RunCli({"--from", from, "--to", to}, input);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_TRUE(piped.out == expected); // not EXPECT_EQ: a failure would print megabytes
}

INSTANTIATE_TEST_SUITE_P(AllPairs, FormatPairTest,
                         testing::Combine(testing::Values("kvd", "utf8", "utf8-number", "stream",
                                                          "vgf", "vgf-ascii", "forms"),
                                          testing::Values("vgf", "utf8", "utf8-number", "html",
                                                          "html-number", "kvd", "stream", "forms"),
                                          testing::Values(Size::Small, Size::Large,
                                                          Size::LongLine)),
                         [](const auto& info) {
                             std::string name =
                                 std::get<0>(info.param) + "_to_" + std::get<1>(info.param) +
                                 (std::get<2>(info.param) == Size::Small   ? "_small"
                                  : std::get<2>(info.param) == Size::Large ? "_large"
                                                                           : "_long_line");
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

// kvd-convert takes UTF-8 to glyph text in chunks of many lines, on several threads; these
// texts put invalid and longer sequences at every offset, and every kind of line end, or none,
// where it cuts the text.
struct GlyphCase {
    const char* name;
    std::string line; // repeated past a few megabytes, after a growing run of letters
    // Where the first character without a VGF glyph stands: the first Latin letter of the
    // runs, unless the line holds one before it.
    std::string firstWithoutGlyph = "line 2, column 1 (U+0061)";

    friend void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.name; }
};

const GlyphCase kGlyphCases[] = {
    {"CrLf", " ۱۲.۵ (سلام) \r\n"},
    {"LoneCr", " کتاب\u200Cها\r"},
    {"LoneLf", " پایان ﻻ\n"},
    {"ParagraphSeparator", " می\u2028"},
    {"NoLineEnd", " واژه ", "line 1, column 7 (U+0061)"},
    {"InvalidPairs", " \xD8\xD8\xA7 \xC1\x80 \xDB\r\n"},
    {"BrokenLeadBeforeLead", " \xD8\xDB\xB1\r\n"}, // a lead whose next byte starts a letter
    {"LongerSequences", " \u20AC\U0001F600\xE2\x82 é\r\n"},
    {"LeftOutAtLineEnd", " ب\x01\x7F\x00\r\n", "line 1, column 3 (U+0001)"},
};

class GlyphTextTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTextTest, EqualsTheShapersOutput) {
    std::string text;
    for (std::size_t letters = 0; text.size() < 3'000'000; letters = (letters + 1) % 37) {
        // Two-byte letters and a one-byte one, so the line that follows starts at every
        // offset, odd and even.
        for (std::size_t i = 0; i < letters / 2; ++i) {
            text += "ب";
        }
        text += letters % 2 != 0 ? "a" : "";
        text += GetParam().line;
    }
    const kvd::core::TextMapping mapping = kvd::core::TextToStream(text);
    const auto result = RunCli({"--from", "utf8", "--to", "vgf"}, text);
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out == kvd::shaping::ShapeGlyphs(mapping.stream));
    std::string err;
    if (mapping.unmapped.count > 0) {
        err += "kvd-convert: " + kvd::conversions::LeftOutMessage(mapping.unmapped, false) + "\n";
    }
    err += "kvd-convert: " +
           std::to_string(kvd::shaping::CountCodesWithoutGlyph(mapping.stream).count) +
           " characters without a VGF glyph left out, the first at " +
           GetParam().firstWithoutGlyph + "\n";
    EXPECT_EQ(result.err, err);
}

INSTANTIATE_TEST_SUITE_P(Texts, GlyphTextTest, testing::ValuesIn(kGlyphCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The editor's own round trips: what it exports reads back as the same text.
TEST(RoundTripTest, ExportsReadBackAsTheSameStream) {
    const std::string stream = kvd::core::TextToStream(kUtf8Text).stream;
    for (const std::string to : {"utf8-number", "kvd"}) {
        const auto exported = RunCli({"--from", "utf8", "--to", to}, kUtf8Text);
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        const auto back =
            RunCli({"--from", to == "kvd" ? "kvd" : "utf8-number", "--to", "stream"}, exported.out);
        ASSERT_EQ(back.exitCode, 0) << back.err;
        // The export ends with CR LF, which comes back as one more line break; Open drops the
        // trailing ones.
        EXPECT_EQ(back.out, to == "kvd" ? stream.substr(0, stream.find_last_not_of("\r\n") + 1)
                                        : stream + "\r\n")
            << to;
    }
}

} // namespace

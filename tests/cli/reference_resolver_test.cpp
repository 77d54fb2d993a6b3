// The references of --from utf8-number resolve as the editor page's HTML parser resolves them.

#include "conversions/reference_resolver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kvd::conversions::ReferenceResolver;
using kvd::conversions::ResolveReferences;

// One input and its expected text, used by both tests; the name becomes part of the test name, so
// it must be unique.
struct ResolveCase {
    const char* name;
    std::string text;
    std::string resolved;

    friend void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }
};

// In WithoutSemicolon the space ends 1575 and the x ends 628, and both stay in the output, while a
// closing semicolon is consumed. In InvalidValues 1114112 is 0x110000, one past the last code
// point, so it gives U+FFFD like zero and the surrogate D800.
const ResolveCase kCases[] = {
    {"Decimal", "&#1575;&#1576;", "\u0627\u0628"},
    {"LeadingZeros", "&#0060;&#0062;", "<>"},
    {"Hexadecimal", "&#x627;&#X6cC;", "\u0627\u06CC"},
    {"WithoutSemicolon", "&#1575 &#x628x", "\u0627 \u0628x"},
    {"Named", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
    {"LegacyNamesWithoutSemicolon", "&amp &ltb", "& <b"},
    {"AposNeedsSemicolon", "&apos x", "&apos x"},
    {"ResolvedOnce", "&amp;lt; &amp;#1575;", "&lt; &#1575;"},
    {"NotReferences", "& &# &#x &#; &#xg; &foo; &AMP; a&b", "& &# &#x &#; &#xg; &foo; &AMP; a&b"},
    {"AmpersandRestarts", "&&#1575;&#&amp;", "&\u0627&#&"},
    {"InvalidValues", "&#0;&#xD800;&#1114112;&#99999999999999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"Windows1252Range", "&#128;&#x9F;", "\u20AC\u0178"},
    {"Astral", "&#x1F600;", "\U0001F600"},
    {"UnfinishedAtEnd", "a&#1575", "a\u0627"},
    {"UnfinishedNameAtEnd", "a&am", "a&am"},
    {"LegacyNameAtEnd", "a&lt", "a<"},
    {"OtherBytesUnchanged", "\xD8\xA7\xFF\r\n\x80", "\xD8\xA7\xFF\r\n\x80"},
};

class ResolveReferencesTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveReferencesTest, ResolvesAsThePage) {
    EXPECT_EQ(ResolveReferences(GetParam().text), GetParam().resolved);
}

// Pieces split anywhere, a reference cut in two included, give the same text.
TEST_P(ResolveReferencesTest, GivesTheSameTextInPieces) {
    const std::string& text = GetParam().text;
    // Both ends are included, so one piece is empty at cut 0 and at text.size(). Cuts fall on
    // bytes: in Decimal, cut 4 leaves &#15 and 75; which must still give one letter.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        ReferenceResolver resolver;
        std::string out;
        resolver.Append(std::string_view(text).substr(0, cut), out);
        resolver.Append(std::string_view(text).substr(cut), out);
        // Needed for text that ends inside a reference: a&#1575 could still take more digits until
        // Finish settles it as a letter, and a&am comes out unchanged.
        resolver.Finish(out);
        EXPECT_EQ(out, GetParam().resolved) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ResolveReferencesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

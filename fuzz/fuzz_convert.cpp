// kvd-convert's conversions on arbitrary input in every pair of formats: the converter that
// kvd-convert runs (UTF-8 to glyph text in chunks, on several threads) gives, fed in pieces,
// the bytes and the account of what was left out that the libraries' readers and writers give
// for the whole input; so does the glyph text in chunks of a few bytes.

#include "conversions/converter.h"
#include "conversions/parallel_glyphs.h"
#include "conversions/reference_resolver.h"
#include "fuzz_support.h"

#include <string>

namespace {

struct Result {
    std::string bytes;
    kvd::core::UnmappedChars unmapped;
    kvd::core::UnmappedChars withoutGlyph;
};

template <class Converter>
Result Run(Converter& converter, std::string_view input, unsigned seed) {
    Result result;
    fuzz::InPieces(input, seed,
                   [&](std::string_view piece) { converter.Append(piece, result.bytes); });
    converter.Finish(result.bytes);
    result.unmapped = converter.Unmapped();
    result.withoutGlyph = converter.WithoutGlyph();
    return result;
}

bool operator==(const kvd::core::UnmappedChars& a, const kvd::core::UnmappedChars& b) {
    return a.count == b.count && a.line == b.line && a.column == b.column &&
           a.codePoint == b.codePoint;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the pair; UTF-8 to glyph text, which is cut into chunks, a few
    // times as often as the others.
    const unsigned pair = data[0] % 32 < 28 ? data[0] % 32 : 1;
    const auto from = static_cast<kvd::conversions::InputFormat>(pair % 4);
    const auto to = static_cast<kvd::conversions::OutputFormat>(pair / 4);
    const std::string_view input = fuzz::AsText(data + 1, size - 1);

    // The libraries' readers and writers, the whole input at once.
    const auto staged = kvd::conversions::MakeStagedConverter(from, to);
    Result expected;
    staged->Append(input, expected.bytes);
    staged->Finish(expected.bytes);
    expected.unmapped = staged->Unmapped();
    expected.withoutGlyph = staged->WithoutGlyph();

    const auto converter = kvd::conversions::MakeConverter(from, to);
    const Result pieces = Run(*converter, input, size);
    FUZZ_CHECK(pieces.bytes == expected.bytes);
    FUZZ_CHECK(pieces.unmapped == expected.unmapped);
    FUZZ_CHECK(pieces.withoutGlyph == expected.withoutGlyph);

    if (from == kvd::conversions::InputFormat::Utf8 && to == kvd::conversions::OutputFormat::Vgf) {
        // Chunks of a few bytes on two threads (one thread converts without chunks), so that
        // cuts after every kind of line break are met.
        // kvd-convert drops a byte order mark that starts the input before the chunking.
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        const std::string_view text = input.starts_with(kBom) ? input.substr(kBom.size()) : input;
        kvd::conversions::ParallelUtf8ToGlyphs chunked(1 + data[0] / 28, 2);
        const Result chunks = Run(chunked, text, size + 1);
        FUZZ_CHECK(chunks.bytes == expected.bytes);
        FUZZ_CHECK(chunks.unmapped == expected.unmapped);
        FUZZ_CHECK(chunks.withoutGlyph == expected.withoutGlyph);
    }
    if (from == kvd::conversions::InputFormat::Utf8Number) {
        kvd::conversions::ReferenceResolver resolver;
        std::string resolved;
        fuzz::InPieces(input, size + 3,
                       [&](std::string_view piece) { resolver.Append(piece, resolved); });
        resolver.Finish(resolved);
        FUZZ_CHECK(resolved == kvd::conversions::ResolveReferences(input));
    }
    return 0;
}

#include "bench/core/persian_prose.h"

#include "core/text_mapping.h"
#include "shaping/glyph_shaper.h"
#include "shaping/shape_glyphs.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The batch conversion of UTF-8 text to glyph text as the converter makes it, I/O aside:
// the text mapping, then shaping of the whole stream, each into fresh memory. The bytes per
// second are of the UTF-8 text, so that the time compares with a transcoder's on the same
// file (bench/core/against_iconv.sh).
void TextToGlyphs(benchmark::State& state) {
    const std::string& text = kvdBench::PersianProse(state.range(0));
    for (auto _ : state) {
        const std::string stream = kvd::core::TextToStream(text).stream;
        benchmark::DoNotOptimize(kvd::shaping::ShapeGlyphs(stream));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Shaping of a stream that arrives in pieces of 1 MB, into output written piece by piece.
void GlyphShaperInPieces(benchmark::State& state) {
    const std::string& stream = kvdBench::PersianProseStream(state.range(0));
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string out;
    for (auto _ : state) {
        kvd::shaping::GlyphShaper shaper;
        for (std::size_t at = 0; at < stream.size(); at += kPiece) {
            out.clear();
            shaper.Feed(std::string_view(stream).substr(at, kPiece), out);
            benchmark::DoNotOptimize(out.data());
        }
        shaper.Finish(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

BENCHMARK(TextToGlyphs)->Arg(std::int64_t{20} << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(GlyphShaperInPieces)->Apply(kvdBench::Sizes);

} // namespace

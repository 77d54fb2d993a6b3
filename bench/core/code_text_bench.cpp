#include "bench/core/persian_prose.h"

#include "core/text_mapping.h"
#include "shaping/glyph_shaper.h"
#include "shaping/shape_glyphs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>

namespace {

// The code-text route of UTF-8 to glyph text, part by part and as kvd-convert runs it on one
// core: chunks of 256 KB, each mapped to code text and shaped. Bytes per second are of the
// UTF-8 text, so that they compare with TextToGlyphs (the stream route).
void TextToCodes(benchmark::State& state) {
    const std::string& text = kvdBench::PersianProse(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvd::core::TextToCodes(text).stream);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ShapeCodeGlyphs(benchmark::State& state) {
    const std::string& text = kvdBench::PersianProse(state.range(0));
    const std::string codes = kvd::core::TextToCodes(text).stream;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvd::shaping::ShapeCodeGlyphs(codes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void TextToGlyphsByCodesInChunks(benchmark::State& state) {
    const std::string& text = kvdBench::PersianProse(state.range(0));
    constexpr std::size_t kChunk = std::size_t{1} << 18;
    std::string codes;
    std::string glyphs;
    for (auto _ : state) {
        glyphs.clear();
        for (std::size_t at = 0; at < text.size(); at += kChunk) {
            kvd::core::CodeBuilder builder;
            codes.clear();
            builder.Append(std::string_view(text).substr(at, kChunk), codes);
            builder.Finish(codes);
            kvd::shaping::GlyphShaper shaper;
            shaper.FeedCodes(codes, glyphs);
            shaper.Finish(glyphs);
        }
        benchmark::DoNotOptimize(glyphs.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(TextToCodes)->Arg(std::int64_t{20} << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(ShapeCodeGlyphs)->Arg(std::int64_t{20} << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(TextToGlyphsByCodesInChunks)->Arg(std::int64_t{20} << 20)->Unit(benchmark::kMillisecond);

} // namespace

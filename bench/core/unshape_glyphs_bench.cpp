#include "bench/core/persian_prose.h"

#include "shaping/shape_glyphs.h"
#include "shaping/unshape_glyphs.h"

#include <benchmark/benchmark.h>

namespace {

// Glyph text back to a code stream, per byte of glyph text.
void UnshapeGlyphs(benchmark::State& state) {
    const std::string glyphs =
        kvd::shaping::ShapeGlyphs(kvdBench::PersianProseStream(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvd::shaping::UnshapeGlyphs(glyphs));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * glyphs.size()));
}

BENCHMARK(UnshapeGlyphs)->Apply(kvdBench::Sizes);

} // namespace

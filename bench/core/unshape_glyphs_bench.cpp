#include "bench/core/persian_prose.h"

#include "shaping/shape_glyphs.h"
#include "shaping/unshape_glyphs.h"

#include <benchmark/benchmark.h>

namespace {

// Glyph text back to a code stream, per byte of glyph text.
void UnshapeGlyphs(benchmark::State& state) {
    const std::string glyphs = modGlyphs::ShapeGlyphs(kvdBench::PersianProseStream(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(modGlyphs::UnshapeGlyphs(glyphs));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * glyphs.size()));
}

BENCHMARK(UnshapeGlyphs)->Apply(kvdBench::Sizes);

} // namespace

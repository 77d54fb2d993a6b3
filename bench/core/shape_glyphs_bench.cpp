/*
 * Times the shaping of a ready-made code stream into glyph text at the shared sizes, counting
 * throughput in bytes of the stream read.
 */
#include "bench/core/persian_prose.h"

#include "shaping/shape_glyphs.h"

#include <benchmark/benchmark.h>

namespace {

void ShapeGlyphs(benchmark::State& state) {
    const std::string& stream = kvdBench::PersianProseStream(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvd::shaping::ShapeGlyphs(stream));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

BENCHMARK(ShapeGlyphs)->Apply(kvdBench::Sizes);

} // namespace

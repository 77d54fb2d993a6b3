/*
 * Times the conversion of a code stream to Unicode at the shared sizes, once for each of two mode
 * values.
 */
#include "bench/core/persian_prose.h"

#include "core/stream_to_unicode.h"

#include <benchmark/benchmark.h>

namespace {

void StreamToUnicode(benchmark::State& state, std::int16_t mode) {
    const std::string& stream = kvdBench::PersianProseStream(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(modConvert::StreamToUnicode(stream, mode));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}

// The last argument is passed on as mode; the word before it only labels the result.
BENCHMARK_CAPTURE(StreamToUnicode, Characters, 0)->Apply(kvdBench::Sizes);
BENCHMARK_CAPTURE(StreamToUnicode, Numbers, 1)->Apply(kvdBench::Sizes);

} // namespace

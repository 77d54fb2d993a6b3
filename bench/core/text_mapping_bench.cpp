#include "bench/core/persian_prose.h"

#include "core/text_mapping.h"

#include <benchmark/benchmark.h>

namespace {

// The whole call, as the converter makes it: a new stream each time.
void TextToStream(benchmark::State& state) {
    const std::string& text = kvdBench::PersianProse(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvd::core::TextToStream(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same mapping into a stream whose memory is kept from one run to the next. Beside the
// figures above it separates the mapping's own time from the system's cost of handing out
// fresh pages, which is what grows once a stream outgrows the allocator's reused memory.
void TextToStreamReusedOutput(benchmark::State& state) {
    const std::string& text = kvdBench::PersianProse(state.range(0));
    std::string stream;
    for (auto _ : state) {
        stream.clear();
        kvd::core::StreamBuilder builder;
        builder.Append(text, stream);
        builder.Finish(stream);
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(TextToStream)->Apply(kvdBench::Sizes);
BENCHMARK(TextToStreamReusedOutput)->Apply(kvdBench::Sizes);

} // namespace

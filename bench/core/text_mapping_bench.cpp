#include "bench/core/persian_prose.h"

#include "core/text_mapping.h"

#include <benchmark/benchmark.h>

namespace {

void TextToStream(benchmark::State& state) {
    const std::string& text = kvdBench::PersianProse(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(modEditor::TextToStream(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(TextToStream)->Apply(kvdBench::Sizes);

} // namespace

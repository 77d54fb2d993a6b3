#pragma once
// Persian prose for the benchmarks: words (some joined with a zero-width non-joiner), Persian
// digits, punctuation, lines of about 80 characters ended by CR LF. The same every run.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace kvdBench {

// UTF-8 text of at least the given size, ended at a line break.
const std::string& PersianProse(std::size_t bytes);

// The code stream of such prose, of at least the given size.
const std::string& PersianProseStream(std::size_t bytes);

// The sizes measured: 1 KB, 1 MB and 16 MB.
inline constexpr std::size_t kSizes[] = {std::size_t{1} << 10, std::size_t{1} << 20,
                                         std::size_t{16} << 20};

inline void Sizes(benchmark::internal::Benchmark* bench) {
    for (const std::size_t size : kSizes) {
        bench->Arg(static_cast<std::int64_t>(size));
    }
    bench->Unit(benchmark::kMicrosecond);
}

} // namespace kvdBench

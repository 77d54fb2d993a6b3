// Writes the benchmarks' Persian prose to a file, so that other programs can be timed on the
// very text the benchmarks convert. Usage: write_persian_prose MEGABYTES FILE
#include "bench/core/persian_prose.h"

#include "core/file_io.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: write_persian_prose MEGABYTES FILE\n");
        return 2;
    }
    const long megabytes = std::strtol(argv[1], nullptr, 10);
    if (megabytes <= 0) {
        std::fprintf(stderr, "write_persian_prose: not a size: %s\n", argv[1]);
        return 2;
    }
    const std::string& text = kvdBench::PersianProse(static_cast<std::size_t>(megabytes) << 20);
    std::string reason;
    if (!kvd::core::WriteFileAtomically(argv[2], text, reason)) {
        std::fprintf(stderr, "write_persian_prose: %s: %s\n", argv[2], reason.c_str());
        return 1;
    }
    return 0;
}

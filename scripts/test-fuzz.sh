#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz and runs each for a few seconds on its seed corpus. Longer runs: fuzz/run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KVD_JOBS:-$(nproc)}
cmake --preset fuzz
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j"$jobs"

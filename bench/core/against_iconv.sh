#!/usr/bin/env bash
# Text mapping plus glyph shaping (TextToStream, then ShapeGlyphs, in memory) against
# iconv -f UTF-8 -t UTF-16LE (a process that reads the file and writes its output) on the
# same 20 MB of Persian prose. Prints both times (medians) and their ratio; the target leaves
# room for the converter's own I/O: at most 1.6x iconv.
#
# Usage: bench/core/against_iconv.sh CORE_BENCH WRITE_PERSIAN_PROSE [--runs N]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "Usage: bench/core/against_iconv.sh CORE_BENCH WRITE_PERSIAN_PROSE [--runs N]" >&2
  exit 2
fi
core_bench=$1
write_prose=$2
shift 2
size_mb=20 # the size core_bench measures TextToGlyphs at
runs=7
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done
command -v iconv >/dev/null || { echo "missing: iconv" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
text="$work/persian.txt"
"$write_prose" "$size_mb" "$text"

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  iconv -f UTF-8 -t UTF-16LE <"$text" >/dev/null
  end=$(date +%s%N)
  times+=("$(( end - start ))")
done
t_iconv=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1e6 }')

t_ours=$("$core_bench" --benchmark_filter="^TextToGlyphs/$((size_mb << 20))\$" \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"?$/ { printf "%.1f", $3 }')
[ -n "$t_ours" ] || { echo "core_bench gave no TextToGlyphs figure for $size_mb MB" >&2; exit 1; }

awk -v size="$(stat -c %s "$text")" -v ours="$t_ours" -v iconv="$t_iconv" -v runs="$runs" '
  BEGIN {
    printf "Input: %.1f MB of Persian prose (median of %d runs each)\n", size / 1048576, runs
    printf "  TextToStream + ShapeGlyphs    %8.1f ms\n", ours
    printf "  iconv -f UTF-8 -t UTF-16LE    %8.1f ms\n", iconv
    printf "Ratio: %.2f (target: at most 1.6) %s\n", ours / iconv, ours <= 1.6 * iconv ? "met" : "MISSED"
    exit !(ours <= 1.6 * iconv)
  }'

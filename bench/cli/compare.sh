#!/usr/bin/env bash
# kvd-convert against its peers, in one run on the same Persian text:
#   kvd-convert --from utf8 --to vgf     (ours: text mapping, shaping, visual order)
#   iconv -f UTF-8 -t UTF-16LE           (a plain transcoder: the floor)
#   fribidi --nopad --nobreak --rtl      (GNU FriBidi: shaping and reordering)
#   kvd-convert --from utf8 --to forms   (ours: the same job as FriBidi, shaped Unicode out)
# Prints each time (median of the runs), the ratios, our peak memory, and our time for twice
# the text; then whether the targets are met: at most 2x iconv, at least 10x faster than
# fribidi, under 64 MB, and twice the text in at most twice the time (+10 %).
#
# Usage: bench/cli/compare.sh [--binary PATH] [--size MB] [--runs N]
# Without --binary, kvd-convert is built (Release) in build-bench. Needs iconv, fribidi
# (Debian libfribidi-bin), GNU time (Debian time) and perl.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
binary=""
size_mb=20
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --size) size_mb=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "Usage: bench/cli/compare.sh [--binary PATH] [--size MB] [--runs N]" >&2; exit 2 ;;
  esac
done
for tool in iconv fribidi perl /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh bench)" >&2; exit 2; }
done
if [ -z "$binary" ]; then
  cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DKVD_BUILD_UI=OFF \
    -DKVD_BUILD_TESTS=OFF -DKVD_BUILD_BENCH=OFF >/dev/null
  cmake --build "$root/build-bench" --target kvd-convert -j"${KVD_JOBS:-$(nproc)}" >/dev/null
  binary="$root/build-bench/cli/kvd-convert"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
text="$work/persian.txt"
double="$work/persian-x2.txt"

# Words of the code set's letters, Persian digits, spaces, lines of 8 to 16 words ended by
# CR LF; the same text every run.
perl -CS -e '
  my ($bytes) = @ARGV;
  srand(1404);
  my @letters = map { chr } (0x0622, 0x0627, 0x0628, 0x067E, 0x062A, 0x062B, 0x062C, 0x0686,
    0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0698, 0x0633, 0x0634, 0x0635, 0x0636,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0641, 0x0642, 0x06A9, 0x06AF, 0x0644, 0x0645, 0x0646,
    0x0648, 0x0647, 0x06CC);
  my @digits = map { chr } (0x06F0 .. 0x06F9);
  my $size = 0;
  while ($size < $bytes) {
    my @words;
    for (1 .. 8 + int(rand(9))) {
      my ($set, $length) = rand() < 0.08 ? (\@digits, 1 + int(rand(5))) : (\@letters, 2 + int(rand(6)));
      push @words, join("", map { $set->[rand @$set] } 1 .. $length);
    }
    my $line = join(" ", @words) . "\r\n";
    print $line;
    { use bytes; $size += length($line); }
  }' $((size_mb * 1024 * 1024)) >"$text"
cat "$text" "$text" >"$double"

now_ns() { date +%s%N; }

# Median wall time in seconds of running "$@" <input >/dev/null, over $runs runs.
median_seconds() {
  local input=$1; shift
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(now_ns)
    "$@" <"$input" >/dev/null
    end=$(now_ns)
    times+=("$(( end - start ))")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.4f", t[int((NR + 1) / 2)] / 1e9 }'
}

peak_kb() {
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1
}

ours=("$binary" --from utf8 --to vgf)
t_ours=$(median_seconds "$text" "${ours[@]}")
t_iconv=$(median_seconds "$text" iconv -f UTF-8 -t UTF-16LE)
t_fribidi=$(median_seconds "$text" fribidi --nopad --nobreak --rtl)
t_forms=$(median_seconds "$text" "$binary" --from utf8 --to forms)
t_double=$(median_seconds "$double" "${ours[@]}")
mem_kb=$(peak_kb "$binary" --from utf8 --to vgf "$text")
mem_double_kb=$(peak_kb "$binary" --from utf8 --to vgf "$double")

awk -v size="$(stat -c %s "$text")" -v runs="$runs" -v ours="$t_ours" -v iconv="$t_iconv" \
    -v fribidi="$t_fribidi" -v forms="$t_forms" -v dbl="$t_double" -v mem="$mem_kb" -v memdbl="$mem_double_kb" '
  function verdict(ok) { return ok ? "met" : "MISSED" }
  BEGIN {
    printf "Input: %.1f MB of Persian text (median of %d runs each)\n", size / 1048576, runs
    printf "  kvd-convert --from utf8 --to vgf   %7.3f s\n", ours
    printf "  iconv -f UTF-8 -t UTF-16LE          %7.3f s\n", iconv
    printf "  fribidi --nopad --nobreak --rtl     %7.3f s\n", fribidi
    printf "  kvd-convert --from utf8 --to forms  %7.3f s (fribidi / forms = %.1f)\n", forms, fribidi / forms
    printf "  kvd-convert on twice the text       %7.3f s\n", dbl
    printf "Ratios: ours / iconv = %.2f, fribidi / ours = %.1f, twice the text / once = %.2f\n",
      ours / iconv, fribidi / ours, dbl / ours
    printf "Peak memory of kvd-convert: %.1f MB (twice the text: %.1f MB)\n", mem / 1024, memdbl / 1024
    ok1 = ours <= 2 * iconv; ok2 = fribidi >= 10 * ours; ok3 = mem < 64 * 1024; ok4 = dbl <= 2.2 * ours
    printf "Targets: at most 2x iconv %s; at least 10x faster than fribidi %s; under 64 MB %s; twice the text within 2.2x %s\n",
      verdict(ok1), verdict(ok2), verdict(ok3), verdict(ok4)
    exit !(ok1 && ok2 && ok3 && ok4)
  }'

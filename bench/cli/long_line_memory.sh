#!/usr/bin/env bash
# Peak memory of kvd-convert on one long line, for every pair of formats, against the bound
# that a line may cost: twice its input size plus 64 MB.
#
# Each input is one line of about N MB without a line end: Persian words with digits, a
# decimal number, a zero-width non-joiner and letters drawn apart, made by kvd-convert itself
# from a short sample and repeated. Prints the peak resident memory (GNU time) of each pair,
# the bound, and "over" where the peak exceeds it; the exit code is 1 when any pair is over.
#
# Usage: bench/cli/long_line_memory.sh --binary PATH [--mb N] [--from FORMAT] [--to FORMAT]
# Defaults: 100 MB, every format. Needs GNU time (Debian time) and python3.
set -euo pipefail
binary=""
mb=100
froms="kvd utf8 utf8-number stream vgf vgf-ascii"
tos="vgf utf8 utf8-number html html-number kvd stream"
usage="Usage: bench/cli/long_line_memory.sh --binary PATH [--mb N] [--from FORMAT] [--to FORMAT]"
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --mb) mb=$2; shift 2 ;;
    --from) froms=$2; shift 2 ;;
    --to) tos=$2; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
. "$(dirname "$0")/memory_setup.sh"

# The sample in every input format, then each repeated into one line of about N MB.
printf 'سلام دنیا، این ۱۲٫۵ و 3.25 است می‌خواهم (کتاب) «ب» ' >"$work/sample.utf8"
for from in $froms; do
  case "$from" in
    kvd) to=kvd ;; utf8) to=utf8 ;; utf8-number) to=utf8-number ;; stream) to=stream ;;
    vgf | vgf-ascii) to=vgf ;;
    *) echo "unknown format $from" >&2; exit 2 ;;
  esac
  "$binary" --from utf8 --to "$to" "$work/sample.utf8" -o "$work/sample.$from" 2>/dev/null
done
python3 - "$work" "$mb" $froms <<'PY'
import sys
work, mb, froms = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
for name in froms:
    with open(f"{work}/sample.{name}", "rb") as f:
        sample = f.read().rstrip(b"\r\n")
    if name.startswith("vgf"):
        sample += b" "  # the words stay apart when repeated
    block = sample * ((1 << 20) // len(sample) + 1)
    with open(f"{work}/line.{name}", "wb") as f:
        for _ in range(mb):
            f.write(block[: 1 << 20])
PY

over=0
printf '%-12s %-12s %10s %10s\n' from to "peak MB" "bound MB"
for from in $froms; do
  size=$(stat -c %s "$work/line.$from")
  bound_kb=$((2 * size / 1024 + 64 * 1024))
  for to in $tos; do
    /usr/bin/time -f %M -o "$work/peak" \
      "$binary" --from "$from" --to "$to" "$work/line.$from" -o "$work/out" 2>"$work/err" ||
      { echo "$from to $to failed: $(cat "$work/err")" >&2; exit 1; }
    peak_kb=$(tail -n 1 "$work/peak")
    verdict=""
    if [ "$peak_kb" -gt "$bound_kb" ]; then
      verdict=over
      over=1
    fi
    printf '%-12s %-12s %10d %10d %s\n' "$from" "$to" $((peak_kb / 1024)) $((bound_kb / 1024)) "$verdict"
  done
done
exit $over

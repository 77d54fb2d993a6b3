#!/usr/bin/env bash
# Peak memory of kvd-convert on inputs that once made it grow with the input:
#   a document of nothing but line ends, then one letter (--from kvd)
#   --strict to standard output, from a file (read twice) and from a pipe (held in $TMPDIR)
# Prints the peak resident memory (GNU time) and the time of each.
#
# Usage: bench/cli/bounded_memory.sh --binary PATH [--line-ends-mb N] [--strict-mb N]
# Defaults: 500 MB of CR LF, 1024 MB of text. Needs GNU time (Debian time) and python3.
set -euo pipefail
binary=""
line_ends_mb=500
strict_mb=1024
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --line-ends-mb) line_ends_mb=$2; shift 2 ;;
    --strict-mb) strict_mb=$2; shift 2 ;;
    *) echo "Usage: bench/cli/bounded_memory.sh --binary PATH [--line-ends-mb N] [--strict-mb N]" >&2
       exit 2 ;;
  esac
done
. "$(dirname "$0")/memory_setup.sh"

python3 - "$work" "$line_ends_mb" "$strict_mb" <<'PY'
import sys
work, line_ends_mb, strict_mb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
block = b"\r\n" * (1 << 19)  # 1 MB
with open(f"{work}/line_ends.kvd", "wb") as f:
    for _ in range(line_ends_mb):
        f.write(block)
    f.write(b"a")
line = "سلام دنیا این یک آزمایش است ".encode() * 30 + b"\n"
text = line * ((1 << 20) // len(line))  # whole lines, about 1 MB
with open(f"{work}/text.txt", "wb") as f:
    for _ in range(strict_mb * (1 << 20) // len(text)):
        f.write(text)
PY

measure() { # label, then the command; standard output goes to /dev/null
  local label=$1
  shift
  /usr/bin/time -f "$label: peak %M KB, %e s" "$@" >/dev/null
}
for to in kvd utf8 html; do
  measure "--from kvd --to $to, $line_ends_mb MB of line ends" \
    "$binary" --from kvd --to "$to" "$work/line_ends.kvd" -o "$work/out"
done
measure "--strict to standard output, $strict_mb MB file" "$binary" --strict "$work/text.txt"
measure "--strict to standard output, $strict_mb MB pipe" \
  sh -c 'cat "$1" | TMPDIR="$2" "$0" --strict' "$binary" "$work/text.txt" "$work"

#!/usr/bin/env bash
# Prints the web editor's speed, each figure beside its reference in the same run: 10 MB of
# Persian text to glyph text by one kvdWeb.convert against kvd-convert on one core, and Open
# of a 10 MB document against the desktop page's Open of the same document.
# Usage: bench/web/run_web_bench.sh [native build folder] [runs]
# Needs the web preset's build (build-web/web/kelvane-web.html), the native build's
# kvd-convert, write_persian_prose and editor_bench, and "npm ci" in tests/web.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-5}
page=${KVD_WEB_PAGE:-build-web/web/kelvane-web.html}
for file in "$page" "$build/cli/kvd-convert" "$build/bench/core/write_persian_prose" \
  "$build/bench/editor/editor_bench"; do
  [ -e "$file" ] || { echo "missing $file: build the web preset and $build first" >&2; exit 2; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ms() { date +%s%N | awk '{ printf "%.3f", $1 / 1e6 }'; }

"$build/bench/core/write_persian_prose" 10 "$scratch/prose.txt"
"$build/bench/editor/editor_bench" write-document "10 MB" "$scratch/document.kvd" 2>/dev/null

# kvd-convert on one core, as the module has one thread.
times=()
for _ in $(seq "$runs"); do
  start=$(now_ms)
  taskset -c 0 "$build/cli/kvd-convert" --from utf8 --to vgf -o "$scratch/glyphs.vgf" "$scratch/prose.txt"
  times+=("$(awk -v a="$start" -v b="$(now_ms)" 'BEGIN { print b - a }')")
done
native_convert=$(printf '%s\n' "${times[@]}" | median)

# The desktop page's Open of the same document, from the editor benchmark's own table.
desktop_open=$("$build/bench/editor/editor_bench" documents "10 MB" 2>/dev/null |
  awk -F'|' '$2 ~ /^ *Open *$/ { gsub(/ /, "", $3); print $3 }')
[ -n "$desktop_open" ] || { echo "the editor benchmark gave no Open figure" >&2; exit 1; }

node bench/web/web_bench.mjs "$page" "$scratch/prose.txt" "$scratch/document.kvd" \
  "$desktop_open" "$native_convert" "$runs"

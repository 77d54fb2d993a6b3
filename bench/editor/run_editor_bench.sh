#!/usr/bin/env bash
# Prints the editor's speed figures: start-up to a ready editor page against a bare
# QWebEngineView loading an empty local page (median of several runs, taken in turns), and
# Open, keys typed at the start, middle and end, a 100 KB paste, Save, Convert, and the second
# half selected with Ctrl+Shift+End, shrunk by a line, deleted and restored with Ctrl+Z, of
# documents from 10 KB to 100 MB, each beside a QPlainTextEdit given the same text in the same
# run, and Open of 10 MB as the median of several runs in turns.
# Usage: bench/editor/run_editor_bench.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
bench="$build/bench/editor/editor_bench"
[ -x "$bench" ] || { echo "build editor_bench first: cmake --build $build --target editor_bench" >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

editor=()
bare=()
for _ in $(seq "$runs"); do
  bare+=("$("$bench" startup-bare 2>/dev/null)")
  editor+=("$("$bench" startup-editor 2>/dev/null)")
done
editor_ms=$(printf '%s\n' "${editor[@]}" | median)
bare_ms=$(printf '%s\n' "${bare[@]}" | median)
echo "Start-up to a ready page, median of $runs runs (ms):"
printf '  editor %8.1f\n  bare   %8.1f\n  ratio  %8.2f (target at most 1.5)\n' \
  "$editor_ms" "$bare_ms" "$(awk -v a="$editor_ms" -v b="$bare_ms" 'BEGIN { print a / b }')"
echo
echo "Documents: Open until the text is painted and the page ready, a key until its character"
echo "is painted, Save and Convert of the whole text, the second half selected, deleted, restored:"
"$bench" documents 2>/dev/null | sed 's/^/  /'
echo
"$bench" opens "10 MB" "$runs" 2>/dev/null | sed 's/^/  /'

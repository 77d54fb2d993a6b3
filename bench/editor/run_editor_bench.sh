#!/usr/bin/env bash
# Prints the editor's speed figures: start-up to a ready editor page against a bare
# QWebEngineView loading an empty local page (median of several runs, taken in turns), and
# Open, keys typed at the start, middle and end, a 100 KB paste, Save, Convert, and the second
# half selected with Ctrl+Shift+End, shrunk by a line, deleted and restored with Ctrl+Z, of
# documents from 10 KB to 100 MB, each beside a QPlainTextEdit given the same text in the same
# run, Open of 10 MB as the median of several runs in turns, and the memory after Open (and
# after a Save) of 10 KB, 10 MB and 100 MB in the editor and in a QPlainTextEdit, each in a
# process of its own.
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
echo
# Each editor in a process of its own, taken in turns: what one leaves behind in a process
# would be counted for the other. The figures of a run move by a few per cent with the
# renderer's garbage collection; each column is the median of its runs.
memory_runs=${KVD_MEMORY_RUNS:-3}
echo "Memory after Open, settled for ten seconds, medians of $memory_runs runs in turns (MB): PSS summed"
echo "over the program and the processes it started (the editor's Qt WebEngine processes), the"
echo "same once a Save has followed and settled, RSS likewise after Open, and the peak RSS during"
echo "Open of the program and of the largest process it started (the page's renderer):"
printf '  | %-8s | %6s | %6s | %5s | %10s | %10s | %7s | %7s | %13s | %8s |\n' document editor \
  plain ratio "ed. + Save" "pl. + Save" "ed. RSS" "pl. RSS" "editor peak" "pl. peak"
echo "  |----------|-------:|-------:|------:|-----------:|-----------:|--------:|--------:|--------------:|---------:|"
# The median of column $1 of the lines read.
column_median() { awk -v c="$1" '{ print $c }' | median; }
for label in "10 KB" "10 MB" "100 MB"; do
  editor_lines=()
  plain_lines=()
  for _ in $(seq "$memory_runs"); do
    editor_lines+=("$("$bench" memory editor "$label" 2>/dev/null)") ||
      { echo "the editor's memory after Open of $label could not be measured" >&2; exit 1; }
    plain_lines+=("$("$bench" memory plain "$label" 2>/dev/null)") ||
      { echo "the QPlainTextEdit's memory after Open of $label could not be measured" >&2; exit 1; }
  done
  editor_mb=()
  plain_mb=()
  for column in 1 2 3 4 5; do
    editor_mb+=("$(printf '%s\n' "${editor_lines[@]}" | column_median "$column")")
    plain_mb+=("$(printf '%s\n' "${plain_lines[@]}" | column_median "$column")")
  done
  ratio=$(awk -v a="${editor_mb[0]}" -v b="${plain_mb[0]}" 'BEGIN { print a / b }')
  printf '  | %-8s | %6.0f | %6.0f | %5.2f | %10.0f | %10.0f | %7.0f | %7.0f | %5.0f + %5.0f | %8.0f |\n' \
    "$label" "${editor_mb[0]}" "${plain_mb[0]}" "$ratio" "${editor_mb[4]}" "${plain_mb[4]}" \
    "${editor_mb[1]}" "${plain_mb[1]}" "${editor_mb[2]}" "${editor_mb[3]}" "${plain_mb[2]}"
done

#!/usr/bin/env bash
# Takes docs/screenshot.png: the editor window under Xvfb with a short Persian document open;
# then docs/convert-preview.png: the Convert window showing that document's glyph text with the
# preview on; then docs/screenshot-persian.png: the same document under the Persian interface.
# Needs a built editor (build/program), xvfb-run, ImageMagick's import, xwininfo
# and xdotool.
# Usage: docs/screenshot.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/program/." "$work/"
rm -f docs/convert-preview.png
# Three lines of Persian in the editor code set, one byte a character, CR LF line ends.
printf '\x8c\xa6 \xa7\xc6\x95\x8b\xc6\x98\xc4\x95 \xa0\x8b\x95\x97\xc6 \xc3\xa3\xa7\x8b\xa5\xa6 \x92\xa7\x98 \x86\xa4\x93\xc6\x93.\r\n' >"$work/Sample document.kvd"
printf '\xa4\x8e\xa5 \xa0\x8b\x95\x97\xc6 \x95\x8b \x8b\xc6\xa5\x90\x8b \x8c\xa5\xa7\xc6\x97\xc6\x93 \xa7 \x8c\x8b "Ok" \x86\xa5 \x95\x8b \x8c\xa6 \xa4\x8e\xa5 VGF \x8e\x8c\x93\xc6\xa3 \xc3\xa5\xc6\x93.\r\n' >>"$work/Sample document.kvd"
printf '\x97\xa5\x93\xc8\xa6\x8b \x8c\x8b \xbf\x97\xa7\xa5\x93 kvd \x94\x92\xc6\x95\xa6 \xa4\xc6\xc8\x98\xa7\xa5\x93.\r\n' >>"$work/Sample document.kvd"
printf '[Options]\r\nFontSize=4\r\n[Convert]\r\nPreview=YES\r\nFontSize=12\r\n' \
  >"$work/Kelvane Persian VGF Editor.ini"
xvfb-run -a -s "-screen 0 1100x760x24" bash -c '
  "$1/kelvane-vgf-editor" "$1/Sample document.kvd" >/dev/null 2>&1 &
  sleep 7
  id=$(xwininfo -root -tree | grep "Kelvane Persian VGF Editor - File" | head -1 | awk "{print \$1}")
  import -window "$id" docs/screenshot.png
  # Alt+O is the Convert button; a window that never opens leaves no picture.
  xdotool windowfocus --sync "$id" key alt+o
  sleep 3
  id=$(xwininfo -root -tree | grep "Kelvane Persian VGF Editor - Convert" | head -1 | awk "{print \$1}")
  if [ -n "$id" ]; then import -window "$id" docs/convert-preview.png; fi
  kill %1' _ "$work"
[ -f docs/convert-preview.png ] || { echo "the Convert window did not open" >&2; exit 1; }
# The Persian interface, chosen in the settings file as Options > Language does.
printf '[View]\r\nLanguage=fa\r\n[Options]\r\nFontSize=4\r\n' >"$work/Kelvane Persian VGF Editor.ini"
rm -f docs/screenshot-persian.png
xvfb-run -a -s "-screen 0 1100x760x24" bash -c '
  "$1/kelvane-vgf-editor" "$1/Sample document.kvd" >/dev/null 2>&1 &
  sleep 7
  id=$(xdotool search --name "Sample document.kvd" | head -1)
  if [ -n "$id" ]; then import -window "$id" docs/screenshot-persian.png; fi
  kill %1' _ "$work"
[ -f docs/screenshot-persian.png ] || { echo "the Persian window did not open" >&2; exit 1; }
echo "docs/screenshot.png, docs/convert-preview.png and docs/screenshot-persian.png written"

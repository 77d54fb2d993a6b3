#!/usr/bin/env bash
# Without a desktop the run command starts the editor on a virtual screen. A copy of the
# build's program folder is started with no display named; it is up once its window has
# written its editor page.
#
#     start_without_desktop_test.sh START_SCRIPT PROGRAM_FOLDER
set -euo pipefail
start=$1
program=$2

scratch=$(mktemp -d)
editor_group=
cleanup() {
  if [ -n "$editor_group" ]; then kill -- "-$editor_group" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  [ ! -f "$scratch/errors" ] || cat "$scratch/errors" >&2
  exit 1
}

cp -r "$program" "$scratch/program"
rm -rf "$scratch/program/temp" "$scratch/program/"*.ini
mkdir -p "$scratch/program/temp" "$scratch/home"
# In a process group of its own, so that the virtual screen goes with the editor.
setsid env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$scratch/home" \
  "$start" "$scratch/program/kelvane-vgf-editor" >"$scratch/output" 2>"$scratch/errors" &
editor_group=$!
for _ in $(seq 600); do
  if compgen -G "$scratch/program/temp/*" >/dev/null; then break; fi
  kill -0 "$editor_group" 2>/dev/null || fail "the editor ended without a page"
  sleep 0.1
done
compgen -G "$scratch/program/temp/*" >/dev/null || fail "no editor page within a minute"
grep -q "virtual screen" "$scratch/errors" || fail "the start did not say it uses a virtual screen"
echo "passed"

#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it (with any arguments given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build ui desktop
cmake --preset default
# Only the programs: the tests build with scripts/test.sh, in the same folder.
cmake --build build -j"$(nproc)" --target kelvane-vgf-editor kvd-convert
editor=build/program/kelvane-vgf-editor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No desktop here: start it on a virtual screen.
  scripts/install-deps.sh gui-test
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$editor" "$@"
fi
exec "$editor" "$@"

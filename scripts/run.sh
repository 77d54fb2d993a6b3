#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it (with any arguments given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build ui desktop
cmake -S . -B build -DKVD_BUILD_UI=ON -DKVD_BUILD_TESTS=OFF -DKVD_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)"
editor=build/program/kelvane-vgf-editor
if [ ! -x "$editor" ]; then
  # Until the editor is built, the batch converter is what there is to start.
  exec build/cli/kvd-convert --help
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  scripts/install-deps.sh gui-test
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$editor" "$@"
fi
exec "$editor" "$@"

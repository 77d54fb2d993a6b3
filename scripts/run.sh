#!/usr/bin/env bash
# Installs what is missing, builds the editor and kvd-convert and starts the editor (with any
# arguments given); kvd-convert is then build/cli/kvd-convert.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build ui desktop
cmake --preset default
# Only the programs: the tests build with scripts/test.sh, in the same folder.
cmake --build build -j"$(nproc)" --target kelvane-vgf-editor kvd-convert
exec scripts/start-editor.sh build/program/kelvane-vgf-editor "$@"

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# The Windows cross build and the fuzz smoke run first; the native suite runs last, so the
# output ends with its ctest summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build ui gui-test desktop package windows fuzz bench web
command -v npm >/dev/null || scripts/install-deps.sh web-npm

jobs=$(nproc)
status=0
for stage in scripts/test-windows.sh scripts/test-fuzz.sh; do
  if [ -x "$stage" ]; then
    "$stage" || { echo "FAILED: $stage" >&2; status=1; }
  fi
done

# The web editor and the browser driver its tests use, before the native suite that runs them.
cmake --preset web
cmake --build --preset web -j"$jobs" || status=1
(cd tests/web && npm ci --no-audit --no-fund) || status=1

cmake --preset default
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" || status=1
exit $status

#!/usr/bin/env bash
# Cross-compiles the Qt-free libraries, kvd-convert and their tests for 64-bit Windows with
# MinGW-w64 and runs the tests under Wine (no display needed), in a Wine prefix of the build's
# own. Run by scripts/test.sh before the native suite.
#   KVD_MINGW_BUILD   build folder (default build-mingw)
#   KVD_JOBS          parallel jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${KVD_MINGW_BUILD:-build-mingw}
case $build in /*) ;; *) build="$root/$build" ;; esac
jobs=${KVD_JOBS:-$(nproc)}
started=$(date +%s)

step() { echo "== windows: $* ($(($(date +%s) - started)) s)"; }

compiler=x86_64-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || { echo "missing $compiler (g++-mingw-w64-x86-64-posix)" >&2; exit 1; }
# Debian's wine64 package keeps its loader out of PATH; the "wine" front end only adds a
# warning about the missing 32-bit half.
loader=$(command -v wine64 || true)
[ -n "$loader" ] || [ ! -x /usr/lib/wine/wine64 ] || loader=/usr/lib/wine/wine64
[ -n "$loader" ] || { echo "missing wine64" >&2; exit 1; }
server=$(command -v wineserver || true)
for candidate in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver; do
  [ -n "$server" ] || [ ! -x "$candidate" ] || server=$candidate
done
[ -n "$server" ] || { echo "missing wineserver" >&2; exit 1; }

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko: nothing to download or install

# ctest starts every test through this wrapper. Windows programs end their lines with CR LF;
# dropping the CR lets the test discovery read the test names. The output goes through files,
# not a pipe: Wine's helper processes inherit the program's handles and would hold a pipe open.
mkdir -p "$build"
emulator="$build/wine-run"
cat >"$emulator" <<WRAPPER
#!/usr/bin/env bash
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='$WINEDLLOVERRIDES'
out=\$(mktemp) err=\$(mktemp)
trap 'rm -f "\$out" "\$err"' EXIT
'$loader' "\$@" >"\$out" 2>"\$err" </dev/null
status=\$?
tr -d '\\r' <"\$out"
tr -d '\\r' <"\$err" >&2
exit \$status
WRAPPER
chmod +x "$emulator"

step "configure"
cmake --preset windows -B "$build" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" >"$build/configure.log" ||
  { cat "$build/configure.log"; exit 1; }

step "build"
cmake --build "$build" -j"$jobs"

step "wine prefix"
trap '"$server" -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$loader" wineboot --init >"$build/wineboot.log" 2>&1 || { cat "$build/wineboot.log"; exit 1; }
fi
"$server" -p 2>/dev/null || true # stays up for the whole run (already up is fine), so tests start quickly
# A first program warms Wine up, so the test discovery's first run keeps within its time limit.
"$emulator" cmd.exe /c exit >/dev/null 2>&1 || true

step "tests"
status=0
# Under load Wine now and then fails to start a program at all (exit -1, no output); a test
# that fails is run once more on its own, so only a failure that repeats fails the stage.
if ! ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 300; then
  echo "== windows: running the failed tests again, one at a time"
  ctest --test-dir "$build" --rerun-failed --output-on-failure --timeout 300 || status=1
fi
step "done"
exit $status

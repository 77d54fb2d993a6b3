#!/usr/bin/env bash
# Runs fuzz targets for a given time: fuzz/run.sh TARGET|all [SECONDS]
# Targets: those of fuzz/targets.txt.
# Builds build-fuzz first when needed. New inputs go to fuzz/corpus-work/TARGET (not kept in
# git), findings to fuzz/corpus-work/artifacts/TARGET/; the seeds stay in fuzz/corpus/TARGET.
# KVD_FUZZ_PARALLEL=N runs up to N targets at once with "all".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build="$root/build-fuzz"
mapfile -t targets < <(sed -n 's/^\([a-z_]*\):.*/\1/p' "$here/targets.txt")

usage() {
  echo "Usage: fuzz/run.sh TARGET|all [SECONDS]   (targets: ${targets[*]})" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
seconds=${2:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
if [ "$1" = all ]; then
  chosen=("${targets[@]}")
else
  [[ " ${targets[*]} " == *" $1 "* ]] || usage
  chosen=("$1")
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset fuzz >/dev/null)
fi
cmake --build "$build" -j"${KVD_JOBS:-$(nproc)}" --target "${chosen[@]/#/fuzz_}" >/dev/null

run_one() {
  local target=$1
  local work="$here/corpus-work/$target"
  local artifacts="$here/corpus-work/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  local log="$here/corpus-work/$target.log"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" \
      "$work" "$here/corpus/$target" >"$log" 2>&1; then
    echo "$target: clean for ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    echo "$target: FAILED, see $log and $artifacts" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}

status=0
parallel=${KVD_FUZZ_PARALLEL:-1}
running=0
for target in "${chosen[@]}"; do
  if [ "$parallel" -le 1 ]; then
    run_one "$target" || status=1
  else
    run_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
      wait -n || status=1
      running=$((running - 1))
    fi
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status

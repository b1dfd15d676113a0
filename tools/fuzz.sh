#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for the given number of seconds
# (default 60), a few at a time. Each target starts from its committed corpus
# (fuzz/corpus/<target>) and grows a working corpus under build/fuzz/corpus/<target>;
# crashes land in build/fuzz/crashes/<target>. Exit status 1 when any target failed.
#   tools/fuzz.sh [seconds] [target...]
#   FUZZ_JOBS=3 sets how many run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
bash tools/deps.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCNC_FUZZ=ON -DCNC_TESTS=OFF -DCNC_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n 's/^set(CNC_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/targets.cmake))
fi
cmake --build build/fuzz -j "${FUZZ_BUILD_JOBS:-3}" --target "${targets[@]/%/_fuzz}"
jobs=${FUZZ_JOBS:-3}
# The readers flush what they save: a memory-backed temporary folder keeps the runs quick.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p build/fuzz/logs

run() {
  local t=$1
  local work=build/fuzz/corpus/$t crashes=build/fuzz/crashes/$t
  mkdir -p "$work" "$crashes"
  local seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds+=("fuzz/corpus/$t")
  if build/fuzz/bin/${t}_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
       -artifact_prefix="$crashes/" -print_final_stats=1 "$work" "${seeds[@]}" >"build/fuzz/logs/$t.log" 2>&1; then
    echo "$t: $(grep -m1 'stat::number_of_executed_units' "build/fuzz/logs/$t.log" | awk '{print $2}') runs, no crash"
  else
    echo "$t: FAILED (see build/fuzz/logs/$t.log, inputs in $crashes)"
    return 1
  fi
}

status=0
pids=()
names=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  names+=("$t")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status

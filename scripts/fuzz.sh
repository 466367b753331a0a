#!/usr/bin/env bash
# Builds the fuzz targets and runs them side by side for SECONDS each (default 60), starting from
# the seeds and the corpus kept by earlier runs in build/fuzz/corpus. Any crash or broken property
# fails the run; its input is left in build/fuzz/crashes/ to become a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
targets=(PreferencesStoreFuzz ObjectStoreFuzz ScriptFuzz SettingsFuzz RestAnswerFuzz WebStorageFuzz)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build/fuzz
corpus="${build}/corpus"
crashes="${build}/crashes"
mkdir -p "${crashes}"
"${build}/fuzz/FuzzSeeds" "${corpus}"
for target in "${targets[@]}"; do
  mkdir -p "${corpus}/${target}"
  if [ -d "fuzz/seeds/${target}" ]; then cp fuzz/seeds/"${target}"/* "${corpus}/${target}/"; fi
done

# The file targets write a store per input; in memory that costs no disk flushes.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for target in "${targets[@]}"; do
  "${build}/fuzz/${target}" -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="${crashes}/${target}-" "${corpus}/${target}" \
    >"${build}/${target}.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "${build}/${target}.log" | grep -o '[0-9]*$' || echo "?")
  echo "${target}: ${status}, ${runs} executions in ${seconds} s"
  if [ "${status}" = FAILED ]; then tail -n 40 "${build}/${target}.log"; fi
done
exit "${failed}"

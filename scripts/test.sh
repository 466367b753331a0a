#!/usr/bin/env bash
# Installs what is missing, checks that the C++ files keep .clang-format's layout, builds, and runs
# every test: once as released, once under the sanitizers, each time one test to a process and then
# all in one process in shuffled orders; then the online ranking's tests and the server kit's
# against a throwaway Parse Server, the desktop game end to end under Xvfb, the Debian package of
# the play build checked by lintian, installed into a throwaway root, started and removed, the web
# build end to end in headless chromium (with its accessibility: the live region's words and the
# keyboard's focus, Tab alone to SEND), and a minute of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test

echo "=== formatting ==="
bash scripts/check-format.sh

jobs=$(nproc)
# ctest gives every test a process of its own. The same tests in one process, shuffled (three
# orders as released, one under the sanitizers, which run several times slower), fail where one
# leans on what another left behind; GTEST_RANDOM_SEED replays an order.
in_one_process() {
  local preset=$1
  local seed=${GTEST_RANDOM_SEED:-$((RANDOM % 99997 + 1))}
  local sanitizers=() repeats=3
  if [[ ${preset} == asan ]]; then
    repeats=1
    sanitizers=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
                VOXTRENCH_CRASH_KILLS=20 VOXTRENCH_MONKEY_FRAMES=10000)
  fi
  echo "--- voxtrench_tests in one process, shuffled ${repeats} times from seed ${seed} ---"
  env "${sanitizers[@]}" VOXTRENCH_TEST_TMP="${PWD}/build/${preset}/tests/tmp" \
    VOXTRENCH_EXECUTABLE="${PWD}/build/${preset}/src/app/voxtrench" "build/${preset}/tests/voxtrench_tests" \
    --gtest_shuffle --gtest_random_seed="${seed}" --gtest_repeat="${repeats}" --gtest_brief=1
}
for preset in default asan; do
  echo "=== ${preset} ==="
  cmake --preset "${preset}"
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
  in_one_process "${preset}"
done

echo "=== integration ==="
bash scripts/with-parse-server.sh ctest --preset integration
bash scripts/with-parse-server.sh node --test tests/ranking-server/

echo "=== desktop end to end (Xvfb) ==="
python3 tests/e2e/desktop_e2e.py build/default/src/app/voxtrench

echo "=== Debian package ==="
cmake --preset play
cmake --build --preset play -j "${jobs}"
bash tests/e2e/deb_e2e.sh build/play

echo "=== web end to end (headless chromium) ==="
bash scripts/build-web.sh
# Some tests wait for what the browser tells rather than for a clock; a test that hangs is cut
# off after five minutes rather than holding the run.
node --test --test-timeout=300000 tests/web/

echo "=== fuzz ==="
bash scripts/fuzz.sh 60

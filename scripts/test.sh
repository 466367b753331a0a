#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as released, once under the sanitizers;
# then a minute of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc)
for preset in default asan; do
  echo "=== ${preset} ==="
  cmake --preset "${preset}"
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done

echo "=== fuzz ==="
bash scripts/fuzz.sh 60

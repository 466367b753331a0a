#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the tree drifts from .clang-format; `--fix` formats them.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
drifted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || drifted+=("$file")
done
if ((${#drifted[@]})); then
  printf 'not formatted as .clang-format says (scripts/check-format.sh --fix formats them):\n' >&2
  printf '  %s\n' "${drifted[@]}" >&2
  exit 1
fi
echo "all ${#files[@]} C++ files formatted"

#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over every source file in the build's
# compile_commands.json; fails on any finding. The full log goes into the build folder, so that
# runs in other checkouts at the same time keep theirs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
log=$build/clang-tidy.log
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/(src|tests|bench|packaging)/" >"$log" 2>&1 || {
  grep -E 'warning:|error:' "$log" | head -n 40
  echo "clang-tidy found problems (full log: $log)"
  exit 1
}
echo "clang-tidy: no findings"

#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over every source file in the build's
# compile_commands.json; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$PWD/(src|tests|bench|packaging)/" >/tmp/clang-tidy.log 2>&1 || {
  grep -E 'warning:|error:' /tmp/clang-tidy.log | head -n 40
  echo "clang-tidy found problems (full log: /tmp/clang-tidy.log)"
  exit 1
}
echo "clang-tidy: no findings"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s) from its
# seed corpus. Fails on any crash, leak or timeout. New inputs go to a scratch folder, so the
# committed corpus stays as it is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCROSSWORD_FUZZ=ON -DCROSSWORD_TESTS=OFF -DCROSSWORD_BENCHMARKS=OFF -DCROSSWORD_WINDOW=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_progress_file fuzz_stroke_macro fuzz_replay_tokens
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in progress_file stroke_macro replay_tokens; do
  mkdir -p "$scratch/$name"
  echo "fuzzing $name for $seconds s"
  (cd "$scratch" && "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$scratch/$name" "$top/tests/fuzz/corpus/$name" 2>&1 | tail -n 12)
done

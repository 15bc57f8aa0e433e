#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus. Fails on any
# crash, leak or timeout. New inputs go to a scratch folder, so the committed corpus stays as it
# is. Each run ends with libFuzzer's final figures: runs per second and the coverage reached.
#
#   tools/run_fuzzers.sh [SECONDS]   each target for SECONDS (default 60), one after another
#   tools/run_fuzzers.sh --long      each target for at least 1,000,000 inputs; a target slower
#                                    than that in a few minutes runs on every processor at once
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
readonly TARGETS=(progress_file progress_read import_check stroke_macro replay_tokens formats_import)
readonly LONG_RUNS=1000000
mode="time"
seconds=${1:-60}
if [ "${1:-}" = "--long" ]; then mode=long; fi
build="$top/build-fuzz"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCROSSWORD_FUZZ=ON -DCROSSWORD_TESTS=OFF -DCROSSWORD_BENCHMARKS=OFF -DCROSSWORD_WINDOW=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${TARGETS[@]/#/fuzz_}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The figures of one run from its log: inputs run, seconds, runs per second, coverage.
summary() { # summary NAME LOG
  awk -v name="$1" '
    /^#[0-9]+/ { for (i = 1; i <= NF; i++) { if ($i == "cov:") cov = $(i + 1); if ($i == "ft:") ft = $(i + 1) } }
    /^Done [0-9]+ runs in/ { runs = $2; secs = $5 }
    /stat::number_of_executed_units:/ { runs = $2 }
    /stat::average_exec_per_sec:/ { rate = $2 }
    /INFO: fuzzed for [0-9]+ iterations/ { runs = $4 }
    /^INFO: exiting: .* time: [0-9]+s/ { t = $NF; sub("s", "", t); secs = t }
    END {
      if (rate == "" && secs > 0) rate = int(runs / secs)
      printf "%-14s %10s inputs  %6s s  %8s runs/s  cov %s  ft %s\n", name, runs, secs, rate, cov, ft
    }' "$2"
}

for name in "${TARGETS[@]}"; do
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  if [ "$mode" = long ]; then
    # The whole-game target runs some hundreds of inputs a second: on every processor at once.
    if [ "$name" = progress_file ]; then options+=(-fork="$(nproc)"); fi
    options+=(-runs="$LONG_RUNS")
    echo "fuzzing $name for $LONG_RUNS inputs"
  else
    options+=(-max_total_time="$seconds")
    echo "fuzzing $name for $seconds s"
  fi
  start=$SECONDS
  (cd "$scratch" && "$build/tests/fuzz/fuzz_$name" "${options[@]}" "$scratch/$name" "$top/tests/fuzz/corpus/$name" \
    >"$log" 2>&1) || { tail -n 40 "$log"; exit 1; }
  tail -n 12 "$log"
  echo "$(summary "$name" "$log")  ($((SECONDS - start)) s of wall time)" >>"$scratch/summary"
done
echo "== figures"
cat "$scratch/summary"

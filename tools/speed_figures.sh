#!/usr/bin/env bash
# Prints the game's speed figures in one table, each with its share of one 60 Hz frame
# (16.7 ms) and its target: the benchmarks of crossword_bench (medians of several runs), the
# window's processor use while it sits idle on the board for 10 s in an X server of its own,
# and the peak memory of a whole crossword-replay run. A missed target is shown, not failed.
#
#   tools/speed_figures.sh [BUILD_DIR]      (default: build)
#
# Builds what it measures. BUILD_DIR must be a Release or RelWithDebInfo build; a folder not yet
# configured is configured as RelWithDebInfo with the window. The idle figure needs Xvfb and
# xdotool and is left out without them.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/private_xvfb.sh
source tools/figure_table.sh

build=${1:-build}
readonly IDLE_SECONDS=10
readonly REPETITIONS=5
readonly FRAME_NS=16666667

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
sleep_pid=""
cleanup() {
  [ -z "$sleep_pid" ] || kill "$sleep_pid" 2>/dev/null || true
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill -TERM "$game_pid" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game_pid" 2>/dev/null || true
  fi
  [ -z "$game_pid" ] || wait "$game_pid" 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "speed_figures: $*" >&2
  exit 1
}

# --- Build ---------------------------------------------------------------------------------
if [ -f "$build/CMakeCache.txt" ]; then
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  case "$type" in
    Release | RelWithDebInfo) ;;
    *) fail "$build is a '${type:-no type}' build; give a Release or RelWithDebInfo build folder" ;;
  esac
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROSSWORD_WINDOW=ON -DCROSSWORD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target crossword_bench crossword_peak_memory crossword-replay >/dev/null
window_program=""
if grep -q '^CROSSWORD_WINDOW:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake --build "$build" -j"$(nproc)" --target crossword >/dev/null
  window_program=$(realpath "$build/src/platform/sdl/crossword")
fi
bench=$(realpath "$build/bench/crossword_bench")
peak_memory=$(realpath "$build/bench/crossword_peak_memory")
replay=$(realpath "$build/src/crossword-replay")

# --- The table -----------------------------------------------------------------------------
rows="$work/rows"
: >"$rows"
# row FIGURE MEASURED SHARE TARGET MET
row() { printf '%s\t%s\t%s\t%s\t%s\n' "$@" >>"$rows"; }

# The benchmarks of one action, their target as a fraction of a frame (0 for none).
readonly BENCHMARKS=(
  "BM_TitlePage|title page drawn|0"
  "BM_BoardComposition/manual_time|whole board composed|50"
  "BM_LetterEntry/manual_time|one letter typed|1000"
  "BM_Erase/manual_time|one letter erased|1000"
  "BM_CursorMove|one cursor move|1000"
  "BM_CluePage|one clue page|1000"
  "BM_SolutionView|solution view shown and closed|50"
  "BM_Save|one save (POSIX files, $(df -PT "${TMPDIR:-/tmp}" | awk 'NR == 2 {print $2}'))|0"
  "BM_Load|one load with its Continue answer|0"
  "BM_WholeRun|whole replayed run, in memory|0"
  "BM_TextureAndPresent/1/0|one changed pixel presented, 640x480 window surface|20"
  "BM_TextureAndPresent/2/0|one changed pixel presented, 1280x960 window surface|0"
  "BM_TextureAndPresent/1/1|one changed pixel presented, 640x480 software renderer|20"
  "BM_TextureAndPresent/2/1|one changed pixel presented, 1280x960 software renderer|0"
  "BM_WholePictureAt3840x2160/0|whole picture, 3840x2160 window surface|4"
  "BM_WholePictureAt3840x2160/1|whole picture, 3840x2160 software renderer|0"
)

echo "Running the benchmarks ($REPETITIONS runs each)..." >&2
"$bench" --benchmark_filter='^BM_(TitlePage|BoardComposition|LetterEntry|Erase|CursorMove|CluePage|SolutionView|Save|Load|WholeRun|TextureAndPresent|WholePicture)' \
  --benchmark_repetitions="$REPETITIONS" --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_format=json --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null 2>"$work/bench.err" ||
  fail "crossword_bench failed: $(cat "$work/bench.err")"

# The median of each benchmark, in nanoseconds: "RUN_NAME NANOSECONDS" (or "RUN_NAME error").
awk -F': ' '
  function value(s) { gsub(/[",]/, "", s); return s }
  /^ *{ *$/ { run = ""; aggregate = ""; time = ""; unit = ""; error = 0 }
  /"run_name"/ { run = value($2) }
  /"aggregate_name"/ { aggregate = value($2) }
  /"real_time"/ { time = value($2) }
  /"time_unit"/ { unit = value($2) }
  /"error_occurred": true/ { error = 1 }
  /^ *}/ {
    if (run == "") next
    if (error) { print run, "error"; run = ""; next }
    if (aggregate != "median") next
    scale = unit == "us" ? 1e3 : unit == "ms" ? 1e6 : unit == "s" ? 1e9 : 1
    printf "%s %.1f\n", run, time * scale
    run = ""
  }' "$work/bench.json" >"$work/medians"

for entry in "${BENCHMARKS[@]}"; do
  IFS='|' read -r name label fraction <<<"$entry"
  ns=$(awk -v name="$name" '$1 == name {print $2}' "$work/medians")
  if [ -z "$ns" ]; then
    row "$label" "not run" "" "" ""
    continue
  fi
  if [ "$ns" = "error" ]; then
    row "$label" "error: see crossword_bench" "" "" ""
    continue
  fi
  awk -v ns="$ns" -v frame="$FRAME_NS" -v fraction="$fraction" -v label="$label" 'BEGIN {
    measured = ns >= 1e6 ? sprintf("%.2f ms", ns / 1e6) : ns >= 1e3 ? sprintf("%.1f us", ns / 1e3) : sprintf("%.0f ns", ns)
    share = sprintf("1/%.0f frame", frame / ns)
    if (ns > frame) share = sprintf("%.2f frames", ns / frame)
    target = ""; met = ""
    if (fraction > 0) {
      limit = frame / fraction
      target = sprintf("<= 1/%d frame (%s)", fraction, limit >= 1e3 ? sprintf("%.1f us", limit / 1e3) : sprintf("%.0f ns", limit))
      met = ns <= limit ? "yes" : "NO"
    }
    printf "%s\t%s\t%s\t%s\t%s\n", label, measured, share, target, met
  }' >>"$rows"
done

# --- Peak memory of a whole replayed run ----------------------------------------------------
# The keys of the benchmarked run: letters, moves, clue pages, an erase, the solution view, a save.
readonly SESSION=(Space D A V E N Down Left Up Right + + - '[' + ']' F O L D Space "\\" Space Esc Y)
mkdir -p "$work/replay"
(cd "$work/replay" && "$peak_memory" "$replay" --out "$work/replay" "${SESSION[@]}") >"$work/replay.out" \
  2>"$work/replay.err" || fail "the replayed run failed: $(cat "$work/replay.err")"
grep -q '"ended": true' "$work/replay.out" || fail "the replayed run did not end: $(cat "$work/replay.out")"
peak_kib=$(sed -n 's/^peak resident memory: \([0-9]*\) KiB$/\1/p' "$work/replay.err")
[ -n "$peak_kib" ] || fail "no peak memory reported: $(cat "$work/replay.err")"
awk -v kib="$peak_kib" 'BEGIN {
  printf "crossword-replay peak memory, whole run\t%.1f MB (max RSS)\t\t<= 10 MB\t%s\n", kib / 1024, kib <= 10 * 1024 ? "yes" : "NO"
}' >>"$rows"

# --- The window idle on the board -------------------------------------------------------------
idle_row() {
  if [ -z "$window_program" ]; then
    row "window idle on the board, ${IDLE_SECONDS} s" "not measured: the window is not built" "" "" ""
    return
  fi
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      row "window idle on the board, ${IDLE_SECONDS} s" "not measured: $tool is missing" "" "" ""
      return
    fi
  done
  echo "Measuring the window idle on the board for ${IDLE_SECONDS} s..." >&2
  start_private_xvfb "$work"
  local display=$xvfb_display
  mkdir -p "$work/window"
  (cd "$work/window" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" "$window_program" \
    </dev/null >"$work/window.log" 2>&1) &
  game_pid=$!
  local window=""
  for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || fail "the window program ended: $(cat "$work/window.log")"
    window=$(DISPLAY="$display" xdotool search --onlyvisible --name '^DAVENFOLD Crossword$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window appeared"
  # Without a window manager the keyboard goes to the window under the pointer.
  DISPLAY="$display" xdotool mousemove --window "$window" 20 20
  DISPLAY="$display" xdotool key space
  # The board is drawn in well under a millisecond; a second lets the window settle.
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the window program ended: $(cat "$work/window.log")"
  # utime + stime, in clock ticks: fields 14 and 15 of the stat line, counted after the name.
  processor_ticks() { sed 's/.*) //' "/proc/$game_pid/stat" | awk '{print $12 + $13}'; }
  local ticks_before ticks_after start end
  ticks_before=$(processor_ticks)
  start=$(date +%s%N)
  # In the background, so that an interrupt is taken at once.
  sleep "$IDLE_SECONDS" &
  sleep_pid=$!
  wait "$sleep_pid"
  sleep_pid=""
  ticks_after=$(processor_ticks)
  end=$(date +%s%N)
  kill -0 "$game_pid" 2>/dev/null || fail "the window program ended while idle: $(cat "$work/window.log")"
  awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v ns=$((end - start)) -v s="$IDLE_SECONDS" 'BEGIN {
    percent = 100 * ticks / hz / (ns / 1e9)
    printf "window idle on the board, %d s\t%.2f %% of one processor (%d ticks of 1/%d s)\t\t<= 0.5 %%\t%s\n",
      s, percent, ticks, hz, percent <= 0.5 ? "yes" : "NO"
  }' >>"$rows"
  kill -TERM "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
idle_row

# --- Print ---------------------------------------------------------------------------------
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo "Speed figures, $(date -u '+%Y-%m-%d %H:%M UTC'), on ${cpu:-an unknown processor}, $(nproc) processors;"
echo "build folder $build ($(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")). One frame = 1/60 s = 16.7 ms."
echo
{
  printf 'Figure\tMeasured\tShare of a frame\tTarget\tMet\n'
  cat "$rows"
} | print_figure_table

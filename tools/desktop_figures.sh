#!/usr/bin/env bash
# Measures the window game as a desktop user meets it, in X servers of its own (1920x1080 and
# 3840x2160, with openbox as the window manager), and prints each figure with its goal:
#   - wake-ups per second (voluntary context switches of all threads) and processor use at rest
#     on the title page, the board (untouched, and with a letter typed once its recovery copy is
#     written), the solution view, the Save prompt and the farewell screen;
#   - threads, resident and private memory at rest on the board (/proc/PID/smaps_rollup);
#   - key press to changed pixels in the full-screen window, median and 95th percentile
#     (tools/desktop_probe.c: an XTest key press, then the first XDamage report with new pixels);
#   - processor use while an arrow key repeats 90 times a second, full screen;
#   - start-up: exec to the window mapped and to the title page's first pixels, median.
# A missed goal is shown, not failed; the script fails only when it cannot measure.
#
#   tools/desktop_figures.sh [--brief] [BUILD_DIR]     (default: build)
#
# --brief measures for a moment only, to show that the script works (CI runs it so). BUILD_DIR
# must be a Release or RelWithDebInfo build with the window; a folder not yet configured is
# configured so. Needs Xvfb, openbox, xdotool, gcc and the XTest and XDamage headers.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/private_xvfb.sh
source tools/figure_table.sh

rest_seconds=10
latency_presses=60
hold_seconds=5
start_runs=15
if [ "${1:-}" = "--brief" ]; then
  rest_seconds=1
  latency_presses=6
  hold_seconds=1
  start_runs=3
  shift
fi
build=${1:-build}
readonly SIZES=(1920x1080 3840x2160)
readonly HOLD_RATE=90
readonly TITLE='DAVENFOLD Crossword'

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
stop_game() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill -TERM "$game_pid" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game_pid" 2>/dev/null || true
  fi
  [ -z "$game_pid" ] || wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
stop_server() {
  stop_game
  for pid in "$wm_pid" "$xvfb_pid"; do
    [ -z "$pid" ] && continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wm_pid=""
  xvfb_pid=""
}
cleanup() {
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "desktop_figures: $*" >&2
  exit 1
}

for tool in Xvfb openbox xdotool gcc; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/ensure_packages.sh lists FIGURE_PACKAGES)"
done

# --- Build ---------------------------------------------------------------------------------
if [ -f "$build/CMakeCache.txt" ]; then
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  case "$type" in
    Release | RelWithDebInfo) ;;
    *) fail "$build is a '${type:-no type}' build; give a Release or RelWithDebInfo build folder" ;;
  esac
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROSSWORD_WINDOW=ON >/dev/null
fi
cmake --build "$build" -j6 --target crossword >/dev/null
game=$(realpath "$build/src/platform/sdl/crossword")
probe="$work/desktop_probe"
gcc -O2 -std=c11 -Wall -Wextra -o "$probe" tools/desktop_probe.c -lXtst -lXdamage -lXfixes -lXext -lX11 ||
  fail "cannot build tools/desktop_probe.c (libxtst-dev, libxdamage-dev, libxext-dev, libxfixes-dev)"

# --- Helpers -------------------------------------------------------------------------------
rows="$work/rows"
: >"$rows"
# row FIGURE MEASURED GOAL MET
row() { printf '%s\t%s\t%s\t%s\n' "$@" >>"$rows"; }

# The median and 95th percentile of numbers on standard input: "MEDIAN P95".
percentiles() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "none none"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    i = int(0.95 * NR + 0.999999); if (i < 1) i = 1; if (i > NR) i = NR
    print m, v[i]
  }'
}

# Voluntary context switches of all the game's threads.
wake_ups() { cat /proc/"$game_pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'; }
# utime + stime of the whole process, in clock ticks.
processor_ticks() { sed 's/.*) //' "/proc/$game_pid/stat" | awk '{print $12 + $13}'; }
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended unexpectedly: $(cat "$work/game.log")"; }

# rest_figures SIZE SCREEN: wake-ups and processor use over rest_seconds.
rest_figures() {
  local size=$1 screen=$2 switches ticks start end
  alive
  switches=$(wake_ups)
  ticks=$(processor_ticks)
  start=$(date +%s%N)
  sleep "$rest_seconds"
  alive
  switches=$(($(wake_ups) - switches))
  ticks=$(($(processor_ticks) - ticks))
  end=$(date +%s%N)
  awk -v n="$switches" -v t="$ticks" -v hz="$(getconf CLK_TCK)" -v ns=$((end - start)) -v size="$size" -v screen="$screen" 'BEGIN {
    s = ns / 1e9; rate = n / s
    printf "%s, at rest on the %s: wake-ups\t%.1f /s\t<= 1 /s\t%s\n", size, screen, rate, rate <= 1 ? "yes" : "NO"
    printf "%s, at rest on the %s: processor\t%.2f %% of one core\t\t\n", size, screen, 100 * t / hz / s
  }' >>"$rows"
}

memory_figures() {
  local size=$1 threads rss private
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$game_pid/status")
  rss=$(awk '/^Rss:/ {print $2}' "/proc/$game_pid/smaps_rollup")
  private=$(awk '/^Private_(Clean|Dirty):/ {n += $2} END {print n}' "/proc/$game_pid/smaps_rollup")
  row "$size, at rest: threads" "$threads" "<= 2" "$([ "$threads" -le 2 ] && echo yes || echo NO)"
  awk -v rss="$rss" -v private="$private" -v size="$size" 'BEGIN {
    printf "%s, at rest: resident memory\t%.1f MB\t<= 25 MB\t%s\n", size, rss / 1024, rss <= 25 * 1024 ? "yes" : "NO"
    printf "%s, at rest: private memory\t%.1f MB\t<= 5 MB\t%s\n", size, private / 1024, private <= 5 * 1024 ? "yes" : "NO"
  }' >>"$rows"
}

key() {
  alive
  xdotool key "$@"
}

# Waits until the window's size is WIDTHxHEIGHT.
await_size() {
  local want=$1 have=""
  for _ in $(seq 100); do
    have=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
    [ "$have" = "$want" ] && return 0
    sleep 0.1
  done
  fail "the window is $have, not $want"
}

# --- One X server ----------------------------------------------------------------------------
measure_size() {
  local size=$1 height=${1#*x}
  echo "Measuring at $size..." >&2
  xvfb_screen="${size}x24" start_private_xvfb "$work"
  export DISPLAY=$xvfb_display
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  start_window_manager "$work"

  # Start-up, each run from an empty folder.
  local run mapped=() pixels=()
  for run in $(seq "$start_runs"); do
    mkdir -p "$work/start-$run"
    local times
    times=$(cd "$work/start-$run" && "$probe" start "$TITLE" "$game") || fail "start-up not measured"
    mapped+=("${times% *}")
    pixels+=("${times#* }")
  done
  local m p
  read -r m p < <(printf '%s\n' "${mapped[@]}" | percentiles)
  awk -v us="$m" -v size="$size" 'BEGIN { printf "%s, start to window mapped, median\t%.1f ms\t\t\n", size, us / 1000 }' >>"$rows"
  read -r m p < <(printf '%s\n' "${pixels[@]}" | percentiles)
  awk -v us="$m" -v size="$size" 'BEGIN {
    printf "%s, start to the title page in the window, median\t%.1f ms\t<= 20 ms\t%s\n", size, us / 1000, us <= 20000 ? "yes" : "NO"
  }' >>"$rows"

  # One game through its screens, from an empty folder.
  mkdir -p "$work/game"
  rm -f "$work/game/ruzud7.sav" "$work/game/ruzud7.sav.unsaved"
  (cd "$work/game" && exec "$game" </dev/null >"$work/game.log" 2>&1) &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$TITLE\$" | head -n1) || fail "no window appeared"
  timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.5
  rest_figures "$size" "title page"
  key space
  sleep 0.5
  rest_figures "$size" board
  memory_figures "$size"
  # A letter typed and its recovery copy written (some 2 s later): no timer is left running.
  key c
  sleep 3
  [ -s "$work/game/ruzud7.sav.unsaved" ] || fail "no recovery copy after a letter was typed"
  rest_figures "$size" "board, a letter kept"

  key F11
  await_size "$size"
  sleep 0.5
  local latencies
  latencies=$("$probe" latency "$window" "$latency_presses" Right Left) || fail "key to pixels not measured"
  grep -q timeout <<<"$latencies" && fail "a key press changed no pixels within 1 s"
  read -r m p < <(percentiles <<<"$latencies")
  local goal=1000
  [ "$height" -gt 1080 ] && goal=2000
  awk -v m="$m" -v p="$p" -v goal="$goal" -v size="$size" 'BEGIN {
    printf "%s full screen, key to changed pixels, median\t%.2f ms\t<= %g ms\t%s\n", size, m / 1000, goal / 1000, m <= goal ? "yes" : "NO"
    printf "%s full screen, key to changed pixels, 95th percentile\t%.2f ms\t\t\n", size, p / 1000
  }' >>"$rows"

  local ticks start end
  ticks=$(processor_ticks)
  start=$(date +%s%N)
  "$probe" hold "$window" "$hold_seconds" "$HOLD_RATE" Right || fail "the held key failed"
  ticks=$(($(processor_ticks) - ticks))
  end=$(date +%s%N)
  goal=5
  [ "$height" -gt 1080 ] && goal=10
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" -v ns=$((end - start)) -v goal="$goal" -v size="$size" -v rate="$HOLD_RATE" 'BEGIN {
    percent = 100 * t / hz / (ns / 1e9)
    printf "%s full screen, arrow key held (%d a second): processor\t%.1f %% of one core\t<= %d %%\t%s\n", size, rate, percent, goal, percent <= goal ? "yes" : "NO"
  }' >>"$rows"
  key F11
  sleep 0.5

  key backslash
  sleep 0.5
  rest_figures "$size" "solution view"
  key x
  sleep 0.3
  key Escape
  sleep 0.5
  rest_figures "$size" "Save prompt"
  key n
  sleep 0.5
  rest_figures "$size" "farewell screen"
  key space
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on a key at the farewell screen"
  wait "$game_pid" || fail "the game ended with status $?"
  game_pid=""
  stop_server
}

for size in "${SIZES[@]}"; do measure_size "$size"; done

# --- Print ---------------------------------------------------------------------------------
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
sdl=$(pkg-config --modversion sdl2 2>/dev/null || echo unknown)
echo "Desktop figures, $(date -u '+%Y-%m-%d %H:%M UTC'), on ${cpu:-an unknown processor}, $(nproc) processors,"
echo "$(. /etc/os-release && echo "$PRETTY_NAME"), SDL $sdl, Xvfb with openbox; rest ${rest_seconds} s per screen."
echo
{
  printf 'Figure\tMeasured\tGoal\tMet\n'
  cat "$rows"
} | print_figure_table

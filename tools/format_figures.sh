#!/usr/bin/env bash
# The times of crossword --export and --import for docs/formats.md: each command run RUNS times
# (default 50) on a full board in a fresh folder, its median and slowest wall time in ms, the
# whole process from its start to its end, beside the program's start alone (--version) and a
# process that does nothing; then the conversions alone, from the benchmarks.
#
#   tools/format_figures.sh [BUILD_DIR] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
runs=${2:-50}
crossword="$build/src/platform/sdl/crossword"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
solved=$(grep -oE '^    " 0?[0 A-Z]{24,25} ",' "$top/src/data/puzzle.cpp" | LC_ALL=C tr -cd '[:upper:]')
printf '%s\r\n 63 \r\n' "$solved" >ruzud7.sav
"$crossword" --export issue.ipuz
"$crossword" --export issue.puz

# time_of COMMAND...: median and slowest wall time of RUNS runs, in ms, from the fork to the
# end of the process.
time_of() {
  /usr/bin/python3 - "$runs" "$@" <<'PY'
import subprocess, sys, time
runs, command = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    times.append((time.perf_counter() - start) * 1000)
times.sort()
print(f"{times[len(times) // 2]:.1f} ms median, {times[-1]:.1f} ms slowest")
PY
}
echo "--export issue.ipuz: $(time_of "$crossword" --export out.ipuz --force)"
echo "--export issue.puz:  $(time_of "$crossword" --export out.puz --force)"
echo "--export issue.pdf:  $(time_of "$crossword" --export out.pdf --force)"
echo "--import issue.ipuz: $(time_of "$crossword" --import issue.ipuz)"
echo "--import issue.puz:  $(time_of "$crossword" --import issue.puz)"
echo "--version (the start alone): $(time_of "$crossword" --version)"
echo "/bin/true (a process alone): $(time_of /bin/true)"
"$build/bench/crossword_bench" --benchmark_filter='Ipuz|Puz' 2>/dev/null | grep '^BM_'

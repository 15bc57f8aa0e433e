#!/usr/bin/env bash
# Installs what building and playing need, builds the game and starts it in a window. It builds
# everything `cmake --install build` installs (both programs, the icons, the manual pages, the
# metainfo); the tests and benchmarks are left out: ./test.sh adds them. CMake configures the
# build folder only when it has not been configured or was configured with other options; the
# configure and build output is shown only when they fail.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
options=(CMAKE_BUILD_TYPE=RelWithDebInfo CROSSWORD_TESTS=OFF CROSSWORD_BENCHMARKS=OFF)
log=build/run.log
configured() {
  local option
  [ -f build/CMakeCache.txt ] || return 1
  for option in "${options[@]}"; do
    grep -qx "${option%%=*}:[A-Z]*=${option#*=}" build/CMakeCache.txt || return 1
  done
}
mkdir -p build
if ! configured; then
  echo "Configuring the build in build/"
  cmake -S . -B build "${options[@]/#/-D}" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
# The build's own lines go to the log; the first one that builds something says so here, so an
# up-to-date build starts the game without a word.
cmake --build build -j"$(nproc)" 2>&1 | tee "$log" |
  awk '/Building|Linking|Generating/ && !said { print "Building the game in build/ (the first build may take a few minutes)"; said = 1; fflush() }' ||
  { cat "$log" >&2; exit 1; }
echo "Starting the game"
exec ./build/src/platform/sdl/crossword "$@"

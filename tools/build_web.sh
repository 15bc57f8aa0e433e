#!/usr/bin/env bash
# Builds the game as one web page: OUTDIR/crossword.html (default build-web/), which opens from
# disk in a browser. Installs what it needs first (emscripten, binaryen).
#
#   tools/build_web.sh [OUTDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
source "$root/tools/ensure_packages.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_BUILD_PACKAGES[@]}"

# Debian's emscripten finds its JavaScript modules through NODE_PATH, and runs Debian's node,
# which may not be the one first on PATH.
export NODE_PATH=/usr/share/nodejs
export EM_NODE_JS=/usr/bin/node
# Debian's emscripten runs with Debian's python3, not the one first on PATH.
export EMSDK_PYTHON=/usr/bin/python3

emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$out/cmake" --target crossword_page -j"${CROSSWORD_BUILD_JOBS:-6}"
cp "$out/cmake/src/platform/web/crossword.html" "$out/crossword.html"
echo "$out/crossword.html ($(stat -c %s "$out/crossword.html") bytes)"

#!/usr/bin/env bash
# Installs what building and playing need, builds the game and starts it in a window. The tests
# and benchmarks are left out of this build: ./test.sh adds them.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROSSWORD_TESTS=OFF -DCROSSWORD_BENCHMARKS=OFF
cmake --build build -j"$(nproc)" --target crossword
exec ./build/src/platform/sdl/crossword "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the game with its tests and benchmarks and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
ensure_node_tools
ensure_format_readers
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROSSWORD_TESTS=ON -DCROSSWORD_BENCHMARKS=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

#!/usr/bin/env bash
# Makes the golden pictures of the tests anew with crossword-replay. Look at every picture
# before committing it: the tests trust it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
replay="$top/build/src/crossword-replay"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # away from any saved game
"$replay" --out "$scratch" Space shot:board_start >/dev/null || [ $? -eq 3 ]
cp "$scratch/board_start.png" "$top/tests/golden/board_start.png"
echo "wrote tests/golden/board_start.png"

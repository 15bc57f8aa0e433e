#!/usr/bin/env bash
# The exported .ipuz and .puz of a saved game, read by readers from the npm registry
# (tests/formats/readers/check_exports.mjs), for an empty board, a few letters and a full one.
#
#   readers_test.sh CROSSWORD SOURCE_DIR
set -euo pipefail
crossword=$(realpath "$1")
source_dir=$(realpath "$2")
readers="$source_dir/tests/formats/readers"
if [ ! -d "$readers/node_modules/@xwordly/xword-parser" ] || [ ! -d "$readers/node_modules/puzjs" ]; then
  echo "FAIL: the readers are not installed in $readers/node_modules (./test.sh installs them)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Each board: the letters of the first cells (the rest empty), and the cursor.
# The full board holds the solution's letters, from the 13 rows of the solution table.
solved=$(grep -oE '^    " 0?[0 A-Z]{24,25} ",' "$source_dir/src/data/puzzle.cpp" | LC_ALL=C tr -cd '[:upper:]')
[ "${#solved}" -eq 125 ] || { echo "FAIL: the solution table gave ${#solved} letters"; exit 1; }
for board in ":1" "WAITXPINE:7" "$solved:125"; do
  letters=${board%:*}
  mkdir -p "$work/game"
  /usr/bin/python3 -c 'import sys; l = sys.argv[1].encode(); open(sys.argv[3], "wb").write(l + b"\xff" * (125 - len(l)) + b"\r\n " + sys.argv[2].encode() + b" \r\n")' \
    "$letters" "${board#*:}" "$work/game/ruzud7.sav"
  "$crossword" --data-dir "$work/game" --export "$work/issue.ipuz" --force
  "$crossword" --data-dir "$work/game" --export "$work/issue.puz" --force
  (cd "$readers" && node check_exports.mjs "$source_dir/src/data/puzzle.cpp" "$work/game/ruzud7.sav" "$work/issue.ipuz" \
    "$work/issue.puz" | grep -v -e '^getExtension' -e '^= ' -e '^shades') || {
    echo "FAIL: with the letters \"$letters\""
    status=1
  }
done
exit "$status"

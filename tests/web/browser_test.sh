#!/usr/bin/env bash
# Builds the web page into WEB_BUILD_DIR (tools/build_web.sh) and runs its test in headless
# Chromium against crossword-replay. Fails, never skips, when the page cannot be built or the
# browser cannot start.
#
#   browser_test.sh WEB_BUILD_DIR CROSSWORD_REPLAY OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web_build=$1
replay=$2
output=$3
"$here/../../tools/build_web.sh" "$web_build" >"$web_build.log" 2>&1 || {
  tail -n 30 "$web_build.log"
  echo "FAIL: the web page did not build (log: $web_build.log)"
  exit 1
}
# Debian's python3, which has Debian's selenium and PIL.
exec /usr/bin/python3 "$here/browser_test.py" "$web_build/crossword.html" "$replay" "$output"

#!/usr/bin/env bash
# Builds the web page into WEB_BUILD_DIR (tools/build_web.sh; nothing is rebuilt when the
# page's browser test built it already) and tests its words for screen readers in headless
# Chromium, axe-core and Lighthouse.
#
#   words_test.sh WEB_BUILD_DIR CROSSWORD_REPLAY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web_build=$1
replay=$2
"$here/../../tools/build_web.sh" "$web_build" >"$web_build.words.log" 2>&1 || {
  tail -n 30 "$web_build.words.log"
  echo "FAIL: the web page did not build (log: $web_build.words.log)"
  exit 1
}
[ -x /usr/bin/node ] || { echo "FAIL: /usr/bin/node is missing: install the Debian package nodejs"; exit 1; }
# Debian's python3, which has Debian's selenium.
exec /usr/bin/python3 "$here/words_test.py" "$web_build/crossword.html" "$replay" "$here/tools"

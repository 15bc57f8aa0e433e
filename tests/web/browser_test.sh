#!/usr/bin/env bash
# The web page's tests in real browsers, each against crossword-replay. Installs nothing: a
# browser, tool or compiler that is missing fails the test in one line naming its package
# (./test.sh installs them).
#
#   browser_test.sh build WEB_BUILD_DIR
#       builds the page and the site into WEB_BUILD_DIR (tools/build_web.sh --no-install)
#   browser_test.sh chromium|touch|typing|update|firefox|words|orca|tabs_chromium|tabs_firefox|files WEB_BUILD_DIR CROSSWORD_REPLAY OUTPUT_DIR
#       the keyboard test in Chromium, the touch-screen test in Chromium, typing with a thumb on
#       a phone in Chromium, the served site's new versions and half-done uploads on three kinds
#       of server in Chromium, the test in Firefox,
#       the words for screen readers in Chromium with axe-core and Lighthouse, the page with
#       the Orca screen reader in Firefox, two tabs of the page in Chromium and in Firefox, the
#       page's Export, Import and Print of other formats in Chromium
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/ensure_packages.sh"
what=$1
web_build=$2
chromium_packages=(chromium chromium-driver python3-selenium python3-pil)

if [ "$what" = build ]; then
  "$here/../../tools/build_web.sh" --no-install "$web_build" >"$web_build.log" 2>&1 || {
    tail -n 30 "$web_build.log"
    echo "FAIL: the web page did not build (log: $web_build.log)"
    exit 1
  }
  exit 0
fi
replay=$3
output=$4
# Debian's python3, which has Debian's selenium and PIL.
case "$what" in
  chromium)
    require_packages "${chromium_packages[@]}"
    exec /usr/bin/python3 "$here/browser_test.py" "$web_build/crossword.html" "$replay" "$output"
    ;;
  files)
    require_packages "${chromium_packages[@]}" poppler-utils
    exec /usr/bin/python3 "$here/files_test.py" "$web_build/crossword.html"
    ;;
  touch)
    require_packages "${chromium_packages[@]}"
    exec /usr/bin/python3 "$here/touch_test.py" "$web_build/crossword.html" "$web_build/site" "$replay" "$output"
    ;;
  typing)
    require_packages "${chromium_packages[@]}"
    exec /usr/bin/python3 "$here/phone_typing_test.py" "$web_build/crossword.html" "$web_build/site" "$replay" "$output"
    ;;
  update)
    require_packages "${chromium_packages[@]}"
    exec /usr/bin/python3 "$here/update_test.py" "$web_build/site" "$replay" "$output"
    ;;
  orca)
    require_packages orca at-spi2-core dbus-daemon speech-dispatcher firefox-esr xvfb xdotool openbox
    exec bash "$here/orca_test.sh" "$web_build/crossword.html" "$replay"
    ;;
  firefox)
    require_packages firefox-esr nodejs python3-pil
    if [ ! -d "$here/tools/node_modules/puppeteer-core" ]; then
      echo "FAIL: missing npm tools in $here/tools/node_modules (./test.sh installs them)" >&2
      exit 1
    fi
    exec /usr/bin/python3 "$here/firefox_test.py" "$web_build/crossword.html" "$replay" "$output"
    ;;
  words)
    require_packages "${chromium_packages[@]}" nodejs
    if [ ! -d "$here/tools/node_modules/axe-core" ] || [ ! -d "$here/tools/node_modules/lighthouse" ]; then
      echo "FAIL: missing npm tools in $here/tools/node_modules (./test.sh installs them)" >&2
      exit 1
    fi
    exec /usr/bin/python3 "$here/words_test.py" "$web_build/crossword.html" "$replay" "$here/tools"
    ;;
  tabs_chromium | tabs_firefox)
    if [ "$what" = tabs_chromium ]; then
      require_packages chromium nodejs
      browser=(chrome /usr/bin/chromium)
    else
      require_packages firefox-esr nodejs
      browser=(firefox /usr/bin/firefox-esr)
    fi
    if [ ! -d "$here/tools/node_modules/puppeteer-core" ]; then
      echo "FAIL: missing npm tools in $here/tools/node_modules (./test.sh installs them)" >&2
      exit 1
    fi
    exec /usr/bin/node "$here/tabs_page.mjs" "${browser[@]}" "$web_build/crossword.html" "$web_build/site"
    ;;
esac
echo "usage: browser_test.sh build|chromium|touch|typing|update|firefox|words|orca|tabs_chromium|tabs_firefox|files ..." >&2
exit 2

#!/usr/bin/env bash
# Each manual page names every option its program's --help lists.
#
#   manual_pages_test.sh PROGRAM MANUAL_PAGE [PROGRAM MANUAL_PAGE]...
set -euo pipefail
status=0
while [ "$#" -ge 2 ]; do
  program=$1 page=$2
  shift 2
  options=$("$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || { echo "FAIL: $program --help lists no option"; exit 1; }
  for option in $options; do
    # In the page's source every "-" of an option is written "\-".
    if ! grep -qF -- "${option//-/\\-}" "$page"; then
      echo "FAIL: $(basename "$page") does not name $option, which $(basename "$program") --help lists"
      status=1
    fi
  done
done
[ "$status" -ne 0 ] || echo "every option of --help is in its manual page"
exit "$status"

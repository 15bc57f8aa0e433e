#!/usr/bin/env bash
# debian/changelog has the releases of CHANGELOG.md, newest first, each with the same version
# (before the Debian revision) and the same day (in UTC). Headings without a version and a
# date, such as "Unreleased", are not releases.
#
#   debian_changelog_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
upstream=$(sed -nE 's/^## ([0-9][0-9.]*) .* ([0-9]{4}-[0-9]{2}-[0-9]{2})$/\1 \2/p' "$source_dir/CHANGELOG.md")
[ -n "$upstream" ] || { echo "FAIL: no \"## VERSION — DATE\" heading in CHANGELOG.md"; exit 1; }
debian=$(awk '
  /^[a-z0-9][a-z0-9.+-]* \(/ { version = $2; gsub(/[()]/, "", version); sub(/-[^-]*$/, "", version) }
  /^ -- / { sub(/^.*>  /, ""); print version "\t" $0 }' "$source_dir/debian/changelog" |
  while IFS=$'\t' read -r version date; do
    echo "$version $(date -u -d "$date" +%F)"
  done)
if [ "$upstream" != "$debian" ]; then
  echo "FAIL: debian/changelog's releases are not CHANGELOG.md's (version and day, newest first):"
  diff <(echo "$upstream") <(echo "$debian") | sed 's/^/  /' || true
  echo "  (< CHANGELOG.md, > debian/changelog)"
  exit 1
fi
echo "debian/changelog has CHANGELOG.md's releases: $(echo "$upstream" | tr '\n' ' ')"

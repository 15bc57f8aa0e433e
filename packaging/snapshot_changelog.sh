#!/usr/bin/env bash
# Makes debian/changelog name the upstream tarball that packaging/make_orig.sh makes of this
# checkout. At a snapshot (CHANGELOG.md's top section "## Unreleased") it writes the file anew as
# one entry of the snapshot's version, VERSION+gitYYYYMMDD.COMMIT-1, dated at that commit (for
# unstable, so that lintian checks it as an upload); at a release it checks that the file's newest entry is the
# release's and leaves it as it is. Prints the Debian version on the last line.
#
#   packaging/snapshot_changelog.sh [CHANGELOG]     (default: debian/changelog of this checkout)
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
file=${1:-debian/changelog}
[[ "$file" = /* ]] || file="$caller/$file"

read -r upstream_version date < <(packaging/make_orig.sh --version)
current=$(dpkg-parsechangelog -l "$file" -S Version)
if [[ "$upstream_version" != *+git* ]]; then
  [ "${current%-*}" = "$upstream_version" ] || {
    echo "snapshot_changelog: $file's newest entry is $current, not of the release $upstream_version" >&2
    exit 1
  }
  echo "$current"
  exit 0
fi
source=$(sed -n 's/^Source: //p' debian/control)
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
{
  echo "$source ($upstream_version-1) unstable; urgency=medium"
  echo
  echo "  * Snapshot of the changes after the last release, as CHANGELOG.md's"
  echo "    \"Unreleased\" section lists them; not a release."
  echo
  echo " -- $maintainer  $(LC_ALL=C date -u -R -d "@$date")"
} >"$file"
echo "$upstream_version-1"

#!/usr/bin/env bash
# Builds the Debian source and binary packages of this checkout with dpkg-buildpackage, from a
# clean copy of its files (what git tracks, and new files it does not ignore), so that no build
# folder or other leftover goes into the source package.
#
#   packaging/build_deb.sh [BUILD_DIR] [DPKG_BUILDPACKAGE_OPTION...]     (default: build-deb)
#
# The copy is BUILD_DIR/crossword-VERSION; the upstream tarball made from it (without debian/,
# in a fixed order with fixed times and owners), the packages, the .buildinfo and the .changes
# land in BUILD_DIR. Builds with as many jobs as processors, or CROSSWORD_JOBS. Needs dpkg-dev,
# debhelper and the Build-Depends of debian/control (dpkg-checkbuilddeps names what is
# missing). Prints the path of the .changes on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
shift || true

git rev-parse --git-dir >/dev/null 2>&1 || {
  echo "build_deb: not a git checkout: run dpkg-buildpackage -us -uc in the source folder itself" >&2
  exit 1
}
version=$(dpkg-parsechangelog -S Version)
upstream_version=${version%-*}
mkdir -p "$build"
build=$(cd "$build" && pwd -P)
source_dir="$build/crossword-$upstream_version"
rm -rf "$source_dir" "$build"/crossword_* "$build"/crossword-dbgsym_*
mkdir "$source_dir"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$source_dir"
tar -C "$build" --sort=name --mtime="@$(dpkg-parsechangelog -S Timestamp)" --owner=0 --group=0 --numeric-owner \
  --mode=u+rw,go=rX --exclude="crossword-$upstream_version/debian" -cf - "crossword-$upstream_version" |
  xz -6 >"$build/crossword_$upstream_version.orig.tar.xz"

jobs=${CROSSWORD_JOBS:-$(nproc)}
(cd "$source_dir" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc "$@") >&2
changes=("$build/crossword_${version}_"*.changes)
[ -f "${changes[0]}" ] || { echo "build_deb: dpkg-buildpackage made no .changes" >&2; exit 1; }
echo "${changes[0]}"

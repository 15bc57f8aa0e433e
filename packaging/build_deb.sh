#!/usr/bin/env bash
# Builds the Debian source and binary packages of this checkout with dpkg-buildpackage, from the
# upstream tarball of packaging/make_orig.sh (the files git tracks, the same bytes every time)
# and the tracked files of debian/, so that no build folder, untracked file or other leftover
# goes into the source package.
#
#   packaging/build_deb.sh [BUILD_DIR] [DPKG_BUILDPACKAGE_OPTION...]     (default: build-deb)
#
# The source tree is BUILD_DIR/davenfold-crossword-VERSION, unpacked from the tarball; the
# tarball, the packages, the .buildinfo and the .changes land in BUILD_DIR. At a snapshot after
# the last release (make_orig.sh names it VERSION+gitDATE.COMMIT) the source tree's
# debian/changelog is the snapshot's one entry (packaging/snapshot_changelog.sh), so that the
# package says what it holds. Builds with as many jobs as processors, or CROSSWORD_JOBS. Needs
# dpkg-dev, debhelper and the Build-Depends of debian/control (dpkg-checkbuilddeps names what is
# missing). Prints the path of the .changes on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
shift || true

git rev-parse --git-dir >/dev/null 2>&1 || {
  echo "build_deb: not a git checkout: run dpkg-buildpackage -us -uc in the source folder itself, with the upstream tarball beside it" >&2
  exit 1
}
mkdir -p "$build"
build=$(cd "$build" && pwd -P)
read -r upstream_version _ < <(packaging/make_orig.sh --version)
name=$(sed -n 's/^Source: //p' debian/control)
source_dir="$build/$name-$upstream_version"
rm -rf "${build:?}/$name"-* "${build:?}/${name}"_*
tarball=$(packaging/make_orig.sh "$build" | tail -1)
tar -xJf "$tarball" -C "$build"
git ls-files -z -- debian | tar --null -T - -cf - | tar -xf - -C "$source_dir"
version=$(packaging/snapshot_changelog.sh "$source_dir/debian/changelog" | tail -1)

jobs=${CROSSWORD_JOBS:-$(nproc)}
(cd "$source_dir" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc "$@") >&2
changes=("$build/${name}_${version}_"*.changes)
[ -f "${changes[0]}" ] || { echo "build_deb: dpkg-buildpackage made no .changes" >&2; exit 1; }
echo "${changes[0]}"

#!/usr/bin/env bash
# Checks with Debian's reprotest that the binary packages are reproducible: it builds the
# source package twice, the second time with another build path, another time (faketime, a
# year and a half ahead), another umask, other locales and an extra environment variable, and
# compares the .deb files.
#
#   tools/check_reprotest.sh [BUILD_DIR]     (default: build-reprotest)
#
# The source package is made by packaging/build_deb.sh in BUILD_DIR and unpacked there; the
# builds leave out the tests (nocheck), which do not go into the packages, and use as many jobs
# as processors, or CROSSWORD_JOBS. Installs reprotest and faketime when they are missing. Exit
# status 0 when reprotest finds the packages reproducible.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/ensure_packages.sh
source tools/ensure_packages.sh
ensure_packages "${PACKAGE_CHECK_PACKAGES[@]}" "${REPROTEST_PACKAGES[@]}"
build=${1:-build-reprotest}
readonly VARIATIONS=-all,+build_path,+time,+umask,+locales,+environment

packaging/build_deb.sh "$build" -S -d >/dev/null
mkdir -p "$build"
build=$(cd "$build" && pwd -P)
dsc=$(ls "$build"/davenfold-crossword_*.dsc)
rm -rf "$build/unpacked" "$build/results"
mkdir "$build/unpacked"
dpkg-source --no-check -x "$dsc" "$build/unpacked/davenfold-crossword" >/dev/null
jobs=${CROSSWORD_JOBS:-$(nproc)}
reprotest --variations="$VARIATIONS" --store-dir="$build/results" \
  -c "DEB_BUILD_OPTIONS='nocheck parallel=$jobs' dpkg-buildpackage --no-sign -b" \
  "$build/unpacked/davenfold-crossword" '../*.deb' -- null

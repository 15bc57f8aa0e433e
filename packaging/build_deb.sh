#!/usr/bin/env bash
# Builds the Debian package of this checkout: the programs built with Debian's release and
# hardening flags (dpkg-buildflags, hardening=+all), installed under /usr with both programs in
# /usr/games, and packed with dpkg-deb in a fixed order with fixed times, so that two builds of
# the same commit give the same bytes.
#
#   packaging/build_deb.sh [BUILD_DIR]     (default: build-deb)
#
# BUILD_DIR is configured for the package (no tests, no benchmarks) and may be reused. The
# times of the package's files are SOURCE_DATE_EPOCH, the last commit's time unless it is set.
# Builds with as many jobs as processors, or CROSSWORD_JOBS. Needs cmake, g++, dpkg-dev and the
# libraries of ./run.sh. Prints the path of the .deb on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
    echo "build_deb: not a git checkout: set SOURCE_DATE_EPOCH to the time of the sources" >&2
    exit 1
  }
fi
export SOURCE_DATE_EPOCH
# dpkg-buildflags maps this folder to "." in the debug information; the build folder, wherever
# it is, maps to one name, so that the programs do not tell where they were built.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
mkdir -p "$build"
build_path=$(cd "$build" && pwd -P)
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags="$(dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$build_path=build"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Debian's build type: no flags of CMake's own, only the distribution's.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCROSSWORD_TESTS=OFF -DCROSSWORD_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"${CROSSWORD_JOBS:-$(nproc)}" >/dev/null

stage="$build/deb-root"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" >/dev/null
mapfile -t programs < <(find "$stage/usr/games" -type f | sort)
# As Debian strips its programs: no symbols, no compiler notes.
strip --strip-all --remove-section=.comment --remove-section=.note "${programs[@]}"

# The control file: the template CMake filled in, and what the installed files tell.
mkdir "$stage/DEBIAN"
architecture=$(dpkg --print-architecture)
# dpkg-shlibdeps reads the package's name from a debian/control; give it a minimal one.
shlibs_dir="$build/deb-shlibs"
rm -rf "$shlibs_dir"
mkdir -p "$shlibs_dir/debian"
printf 'Source: crossword\n\nPackage: crossword\nArchitecture: any\n' >"$shlibs_dir/debian/control"
absolute_programs=()
for program in "${programs[@]}"; do absolute_programs+=("$(cd "$(dirname "$program")" && pwd -P)/$(basename "$program")"); done
depends=$(cd "$shlibs_dir" && dpkg-shlibdeps -O "${absolute_programs[@]}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "build_deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
installed_size=$(du -sk --apparent-size --exclude=DEBIAN "$stage" | cut -f1)
{
  sed -n '1,/^Priority:/p' "$build/packaging/deb/control"
  echo "Architecture: $architecture"
  echo "Installed-Size: $installed_size"
  echo "Depends: $depends"
  sed -n '/^Priority:/,$p' "$build/packaging/deb/control" | tail -n +2
} >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"

# The same permissions and times whatever the umask and the clock.
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "${programs[@]}"
find "$stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

version=$(sed -n 's/^Version: //p' "$stage/DEBIAN/control")
deb="$build/crossword_${version}_${architecture}.deb"
rm -f "$build"/crossword_*.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"

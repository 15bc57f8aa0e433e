#!/usr/bin/env bash
# Builds the Debian packages in a clean chroot of a Debian release and runs their tests there,
# to show that debian/control's Build-Depends are complete and that the package builds and
# passes on that release: mmdebstrap makes a minimal build chroot (the buildd variant:
# essential packages and build-essential) from the Debian mirror of this machine's apt
# sources, sbuild builds the source package in it without root (--chroot-mode=unshare),
# installing only the Build-Depends, with the tests of dh_auto_test, and autopkgtest runs
# debian/tests against the built packages in a copy of the same chroot (autopkgtest-virt-unshare).
#
#   tools/check_clean_chroot.sh [--add-subids] SUITE [BUILD_DIR]     (default: build-chroot-SUITE)
#
# SUITE is bookworm (Debian 12), trixie (Debian 13) or sid (unstable, where an upload goes). A
# mirror's copy of unstable may be older than its Release file's Valid-Until allows: for sid an
# expired Release file is accepted. The chroot is BUILD_DIR/SUITE-ARCH.tar.zst, made anew on
# each run, and so is the tests' BUILD_DIR/SUITE-testbed-ARCH.tar.zst; the source package and
# sbuild's and autopkgtest's results and logs are in BUILD_DIR.
# Unshare mode needs a range of subordinate user and group ids for the user who runs it: when
# /etc/subuid or /etc/subgid has none, the script says which line it needs and stops with status
# 1, and with --add-subids it adds USER:100000:65536 itself (as root, or through sudo). Installs
# mmdebstrap, sbuild and uidmap when they are missing. Exit status 0 when the packages were
# built and their tests passed.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/ensure_packages.sh
source tools/ensure_packages.sh

add_subids=0
if [ "${1:-}" = --add-subids ]; then
  add_subids=1
  shift
fi
fail() {
  echo "check_clean_chroot: FAIL: $*" >&2
  exit 1
}
suite=${1:-}
case "$suite" in
  bookworm | trixie | sid) ;;
  *) fail "name the release: bookworm, trixie or sid (given '${suite}')" ;;
esac
build=${2:-build-chroot-$suite}
apt_options=()
[ "$suite" != sid ] || apt_options=(--aptopt='Acquire::Check-Valid-Until "false"')

ensure_packages "${PACKAGE_CHECK_PACKAGES[@]}" "${CHROOT_PACKAGES[@]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The Debian mirror that this machine's apt sources name, in one-line or deb822 form: one
# mirror serves every release.
mirror=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
  awk '$1 == "deb" && $2 ~ /\/debian\/?$/ { print $2; exit }')
if [ -z "$mirror" ]; then
  mirror=$({ cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } |
    awk '/^URIs:/ && $2 ~ /\/debian\/?$/ { print $2; exit }')
fi
[[ "$mirror" =~ ^https?://[A-Za-z0-9.:/_~-]+$ ]] || fail "no Debian mirror in the apt sources (found '$mirror')"
echo "check_clean_chroot: mirror $mirror"

user=$(id -un)
for file in /etc/subuid /etc/subgid; do
  if ! grep -q "^$user:" "$file" 2>/dev/null; then
    [ "$add_subids" -eq 1 ] ||
      fail "$file has no subordinate ids for $user, which unshare mode needs: add the line '$user:100000:65536' (check that no other user's range overlaps it), or run with --add-subids to have it added"
    echo "check_clean_chroot: adding $user:100000:65536 to $file for unshare mode"
    echo "$user:100000:65536" | "${as_root[@]}" tee -a "$file" >/dev/null
  fi
done

mkdir -p "$build"
build=$(cd "$build" && pwd -P)
tarball="$build/$suite-$(dpkg --print-architecture).tar.zst"
rm -f "$tarball"
start=$SECONDS
mmdebstrap --quiet --variant=buildd --mode=unshare "${apt_options[@]}" "$suite" "$tarball" "$mirror" ||
  fail "mmdebstrap could not make the $suite chroot"
echo "check_clean_chroot: $suite chroot made in $((SECONDS - start)) s"

# The source package alone; sbuild builds the binary packages from it.
dsc_dir="$build/source"
packaging/build_deb.sh "$dsc_dir" -S -d >"$build/source.log" 2>&1 ||
  fail "the source package could not be made: $(tail -20 "$build/source.log")"
dsc=$(ls "$dsc_dir"/davenfold-crossword_*.dsc)
rm -f "$build"/davenfold-crossword*_*.deb "$build"/davenfold-crossword_*.changes
start=$SECONDS
status=0
(cd "$build" && sbuild --chroot-mode=unshare --chroot="$tarball" --dist="$suite" --no-run-lintian \
  --no-run-autopkgtest --no-run-piuparts --nolog "$dsc" >"$build/sbuild.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "sbuild failed on $suite (status $status): $(tail -40 "$build/sbuild.log")"
echo "check_clean_chroot: sbuild built $(cd "$build" && ls davenfold-crossword_*.deb) on $suite in $((SECONDS - start)) s"
grep -E '^[0-9]+% tests passed' "$build/sbuild.log" || fail "no test results in the chroot's build log"

# debian/tests of the source package against the packages sbuild built, in a fresh copy of the
# chroot. The source package is named, and the tests run from the build folder: given only
# sbuild's binary .changes, autopkgtest would take the current folder for the source tree.
# The testbed is a chroot of its own, with apt's package lists kept (the tests' dependencies are
# installed there) and apt-utils, whose apt-ftparchive autopkgtest uses for the built packages.
start=$SECONDS
testbed="$build/$suite-testbed-$(dpkg --print-architecture).tar.zst"
rm -f "$testbed"
mmdebstrap --quiet --variant=apt --mode=unshare --include=apt-utils --skip=cleanup/apt/lists "${apt_options[@]}" \
  "$suite" "$testbed" "$mirror" || fail "mmdebstrap could not make the $suite testbed"
status=0
rm -rf "$build/autopkgtest"
(cd "$build" && autopkgtest --output-dir="$build/autopkgtest" "$dsc" "$build"/davenfold-crossword_*.deb \
  -- unshare --release "$suite" --tarball "$testbed") >"$build/autopkgtest.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "autopkgtest failed on $suite (status $status): $(tail -40 "$build/autopkgtest.log")"
echo "check_clean_chroot: autopkgtest on $suite in $((SECONDS - start)) s:"
sed -n '/@@@@* summary$/,$p' "$build/autopkgtest.log" | tail -n +2

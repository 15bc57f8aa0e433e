#!/usr/bin/env bash
# Builds the Debian packages in a clean Debian 12 chroot, to show that debian/control's
# Build-Depends are complete: mmdebstrap makes a minimal build chroot (the buildd variant:
# essential packages and build-essential) from the Debian mirror of this machine's apt sources,
# and sbuild builds the source package in it without root (--chroot-mode=unshare), installing
# only the Build-Depends. The tests of dh_auto_test run in the chroot as they do in the build.
#
#   tools/check_clean_chroot.sh [--add-subids] [BUILD_DIR]     (default: build-chroot)
#
# The chroot is BUILD_DIR/bookworm-amd64.tar.zst, made anew on each run; the source package and
# sbuild's results and log are in BUILD_DIR. Unshare mode needs a range of subordinate user and
# group ids for the user who runs it: when /etc/subuid or /etc/subgid has none, the script says
# which line it needs and stops with status 1, and with --add-subids it adds USER:100000:65536
# itself (as root, or through sudo). Installs mmdebstrap, sbuild and uidmap when they are
# missing. Exit status 0 when the package was built.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/ensure_packages.sh
source tools/ensure_packages.sh

readonly SUITE=bookworm
add_subids=0
if [ "${1:-}" = --add-subids ]; then
  add_subids=1
  shift
fi
build=${1:-build-chroot}

fail() {
  echo "check_clean_chroot: FAIL: $*" >&2
  exit 1
}

ensure_packages "${PACKAGE_CHECK_PACKAGES[@]}" "${CHROOT_PACKAGES[@]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The Debian mirror that this machine's apt sources name for the suite, one-line or deb822 form.
mirror=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
  awk -v suite="$SUITE" '$1 == "deb" && $3 == suite && $2 ~ /\/debian\/?$/ { print $2; exit }')
if [ -z "$mirror" ]; then
  mirror=$({ cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | awk -v suite="$SUITE" '
    /^URIs:/ { uri = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) found = 1 }
    /^$/ { if (found && uri ~ /\/debian\/?$/) { print uri; exit } found = 0 }
    END { if (found && uri ~ /\/debian\/?$/) print uri }' | head -n1)
fi
[[ "$mirror" =~ ^https?://[A-Za-z0-9.:/_~-]+$ ]] || fail "no Debian mirror for $SUITE in the apt sources (found '$mirror')"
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
tarball="$build/$SUITE-$(dpkg --print-architecture).tar.zst"
rm -f "$tarball"
start=$SECONDS
mmdebstrap --quiet --variant=buildd --mode=unshare "$SUITE" "$tarball" "$mirror" ||
  fail "mmdebstrap could not make the chroot"
echo "check_clean_chroot: chroot made in $((SECONDS - start)) s"

# The source package alone; sbuild builds the binary packages from it.
dsc_dir="$build/source"
packaging/build_deb.sh "$dsc_dir" -S -d >"$build/source.log" 2>&1 ||
  fail "the source package could not be made: $(tail -20 "$build/source.log")"
dsc=$(ls "$dsc_dir"/crossword_*.dsc)
start=$SECONDS
status=0
(cd "$build" && sbuild --chroot-mode=unshare --chroot="$tarball" --dist="$SUITE" --no-run-lintian \
  --no-run-autopkgtest --no-run-piuparts --nolog "$dsc" >"$build/sbuild.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "sbuild failed (status $status): $(tail -40 "$build/sbuild.log")"
echo "check_clean_chroot: sbuild built $(cd "$build" && ls crossword_*.deb) in $((SECONDS - start)) s"
grep -E '^[0-9]+% tests passed' "$build/sbuild.log" || fail "no test results in the chroot's build log"

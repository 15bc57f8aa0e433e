#!/usr/bin/env bash
# Builds the Debian source and binary packages, checks them with lintian and hardening-check,
# installs the package on this machine, checks what it installed, runs its autopkgtest tests
# against the installed programs, and removes and purges it again.
#
#   tools/check_package.sh [BUILD_DIR]     (default: build-deb)
#
# First the versions: CHANGELOG.md's newest release is CMakeLists.txt's version and the upstream
# part of debian/changelog's newest entry (any Debian revision), and docs/packaging.md names
# debian/control's Build-Depends. The packages are built by packaging/build_deb.sh
# (dpkg-buildpackage) in BUILD_DIR. The checks: the package holds exactly the files it should; `lintian --pedantic --display-info` on the
# .changes (source and binary packages) finds no error or warning, and no other info or
# pedantic tag than those docs/packaging.md lists; hardening-check --nocfprotection passes on
# both programs, which carry no control flow enforcement mark, and their debugging information
# shows the stack clash and control flow flags. After installing:
# crossword and crossword-replay are in /usr/games and found on a login session's PATH; the
# desktop entry passes desktop-file-validate, the AppStream metainfo passes appstreamcli
# validate, the manual pages render without a warning, the icons are RGBA PNGs of their
# folder's size; the installed crossword says in one line that there is no display and exits
# with status 1, and the desktop entry's command opens the window in an X server of its own and
# ends with status 0 on SIGTERM; `autopkgtest CHANGES -- null` runs debian/tests (a whole game
# with the installed crossword-replay, compared with the expected pictures, text and file; the
# window at the title page, a key and a close).
#
# A davenfold-crossword package installed before the check is removed first; the check removes and purges
# its own at the end, also when it fails. Installs the tools it needs and the Build-Depends
# when they are missing. Exit status 0 when every check passed.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/ensure_packages.sh
source tools/ensure_packages.sh
# shellcheck source=tools/private_xvfb.sh
source tools/private_xvfb.sh

readonly PACKAGE=davenfold-crossword
readonly ICON_SIZES=(16 24 32 48 64 128 256)
readonly METAINFO=example.brindlemoor.crossword.metainfo.xml
# The info and pedantic tags lintian may still report, each listed in docs/packaging.md with the
# reason it stays.
readonly ACCEPTED_TAGS=(using-first-person-in-description)
readonly WINDOW_TIMEOUT=20
readonly EXIT_TIMEOUT=10
build=${1:-build-deb}

fail() {
  echo "check_package: FAIL: $*" >&2
  exit 1
}
pass() { echo "check_package: ok: $*"; }

if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
  fail "not root and sudo is not installed: cannot install the package"
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

ensure_packages "${PACKAGE_CHECK_PACKAGES[@]}"
# What debian/control's Build-Depends asks for and this machine lacks.
mapfile -t build_depends < <(dpkg-checkbuilddeps 2>&1 | sed -n 's/.*Unmet build dependencies: //p' |
  sed 's/([^)]*)//g; s/<[^>]*>//g' | tr ' ' '\n' | grep -v '^$' || true)
ensure_packages "${build_depends[@]}"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
we_installed=0
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ "$we_installed" -eq 1 ] && installed "$PACKAGE"; then
    "${as_root[@]}" dpkg --purge "$PACKAGE" >/dev/null || echo "check_package: could not remove the package $PACKAGE" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- The versions: CHANGELOG.md's newest release is the project's version in CMakeLists.txt;
# at a release debian/changelog's newest entry is of it (whatever Debian revision it has) and
# for a distribution, and between releases (CHANGELOG.md's "## Unreleased" on top) an
# UNRELEASED entry of a later version, the next release's, which snapshots stand in for. ---
release=$(sed -nE 's/^## ([0-9][0-9.]*) — [0-9]{4}-[0-9]{2}-[0-9]{2}$/\1/p' CHANGELOG.md | sed -n 1p)
project_version=$(sed -n 's/^project(crossword VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
distribution=$(dpkg-parsechangelog -l debian/changelog -S Distribution)
[ -n "$release" ] || fail "CHANGELOG.md has no \"## VERSION — YYYY-MM-DD\" heading"
[ "$project_version" = "$release" ] ||
  fail "CMakeLists.txt's version is $project_version, CHANGELOG.md's newest release $release"
if [ "$(grep -m1 '^## ' CHANGELOG.md)" = "## Unreleased" ]; then
  if [ "$distribution" != UNRELEASED ] || ! dpkg --compare-versions "${debian_version%-*}" gt "$release"; then
    fail "between releases debian/changelog's newest entry is $debian_version for $distribution, not an UNRELEASED entry after $release"
  fi
else
  [ "${debian_version%-*}" = "$release" ] ||
    fail "debian/changelog's newest entry is $debian_version, for upstream ${debian_version%-*}, not CHANGELOG.md's newest release $release"
  [ "$distribution" != UNRELEASED ] || fail "the release $release's debian/changelog entry is UNRELEASED"
fi
read -r upstream_version _ < <(packaging/make_orig.sh --version) ||
  fail "packaging/make_orig.sh cannot name the upstream tarball's version"
pass "the versions: $release in CHANGELOG.md and CMakeLists.txt, debian/changelog $debian_version for $distribution; upstream tarball $upstream_version"

# docs/packaging.md names debian/control's Build-Depends, each in backticks, in its order.
control_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control | sed '$d' | sed 's/^Build-Depends://' |
  tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v '^$')
# shellcheck disable=SC2016  # the backquotes are the Markdown's, not the shell's
documented_depends=$(awk '/^- \*\*Build-Depends\*\*/ { on = 1; print; next } on && /^(- |$)/ { exit } on' docs/packaging.md | tr '\n' ' ' |
  sed 's/^[^:]*): //; s/\. .*//' | grep -o '`[^`]*`' | tr -d '`')
[ "$control_depends" = "$documented_depends" ] ||
  fail "docs/packaging.md's Build-Depends are not debian/control's:"$'\n'"$(diff <(echo "$control_depends") <(echo "$documented_depends") | sed 's/^/  /')"
pass "docs/packaging.md names debian/control's Build-Depends"

# --- The package. ---
packaging/build_deb.sh "$build" >"$work/build.log" 2>&1 || fail "packaging/build_deb.sh failed: $(tail -20 "$work/build.log")"
changes=$(tail -1 "$work/build.log")
[ -f "$changes" ] || fail "packaging/build_deb.sh made no .changes: $(tail -20 "$work/build.log")"
built=$(dirname "$changes")/$(sed -n 's/^ [0-9a-f]\{32\} [0-9]* [a-z]* [a-z]* \('"$PACKAGE"'_[^ ]*\.deb\)$/\1/p' "$changes")
[ -f "$built" ] || fail "the .changes names no $PACKAGE .deb: $(cat "$changes")"

# A folder that apt's unprivileged download user may read.
chmod 755 "$work"
deb="$work/$(basename "$built")"
cp "$built" "$deb"
chmod 644 "$deb"
echo "check_package: $(basename "$changes"): $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$PACKAGE" ] || fail "the package is called $(field Package)"
[ "$(field Section)" = games ] || fail "the package's section is $(field Section), not games"
[ "$(field Version | sed 's/-[^-]*$//')" = "$upstream_version" ] ||
  fail "the package's version is $(field Version), not one of the upstream tarball's $upstream_version"
for library in libc6 libstdc++6 libpng16-16 libsdl2-2.0-0; do
  # Debian 13 and later name some libraries with t64 (64-bit time).
  field Depends | grep -Eq "\\b${library//+/\\+}(t64)?\\b" || fail "the package does not depend on $library: $(field Depends)"
done

# Exactly these files, nothing of the tests, benchmarks or build tools.
expected_files="./usr/games/crossword
./usr/games/crossword-replay
./usr/share/applications/crossword.desktop
./usr/share/doc/$PACKAGE/changelog.Debian.gz
./usr/share/doc/$PACKAGE/changelog.gz
./usr/share/doc/$PACKAGE/copyright
$(for size in "${ICON_SIZES[@]}"; do echo "./usr/share/icons/hicolor/${size}x${size}/apps/crossword.png"; done | sort)
./usr/share/man/man6/crossword-replay.6.gz
./usr/share/man/man6/crossword.6.gz
./usr/share/metainfo/$METAINFO"
actual_files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | LC_ALL=C sort)
expected_files=$(LC_ALL=C sort <<<"$expected_files")
[ "$actual_files" = "$expected_files" ] ||
  fail "the package holds other files than it should:$(diff <(echo "$expected_files") <(echo "$actual_files") | sed 's/^/  /')"
pass "the package's fields and files"

# lintian on the .changes, so the source package, the package and its debugging symbols: no
# error or warning; of the info and pedantic tags only the accepted ones.
# Debian 12's lintian predates the package's Standards-Version and its watch file's version 5,
# both those of unstable, where an upload goes: it warns of them, which unstable's does not.
# The one changelog entry closes no ITP bug, as none has been filed (debian/README.source):
# the warning of it stays until one is.
suppressed=(initial-upload-closes-no-bugs)
if dpkg --compare-versions "$(lintian --version | sed 's/^Lintian v//')" lt 2.120; then
  suppressed+=(newer-standards-version missing-debian-watch-file-standard)
fi
suppressed=(--suppress-tags "$(IFS=,; echo "${suppressed[*]}")")
status=0
lintian --pedantic --display-info --fail-on error,warning "${suppressed[@]}" "$changes" >"$work/lintian.log" 2>&1 ||
  status=$?
[ "$status" -eq 0 ] || fail "lintian found errors or warnings: $(cat "$work/lintian.log")"
printf '%s\n' "${ACCEPTED_TAGS[@]}" >"$work/accepted-tags"
# "I: crossword source: TAG ..." or "I: crossword: TAG ...".
unexpected=$(sed -nE 's/^[EWIPX]: [^:]+: ([^ ]+).*/\1/p' "$work/lintian.log" | sort -u | grep -vxFf "$work/accepted-tags" || true)
[ -z "$unexpected" ] || fail "lintian reports tags docs/packaging.md does not list: $unexpected"$'\n'"$(cat "$work/lintian.log")"
pass "lintian --pedantic --display-info on $(basename "$changes"): $(grep -cE '^[EWIPX]: ' "$work/lintian.log" || true) accepted tag(s)"

# Hardening, read from the programs themselves. hardening-check's control flow check is left
# out (--nocfprotection): on Debian 12 the C library's start files and the libraries carry no
# control flow mark, so no program there can honestly have it; the check below makes sure that
# none is forced onto them either. hardening-check finds stack clash protection only in a
# function with a stack frame of more than a page, which these programs do not have: the
# compiler's flags in the debugging information (the package's debugging symbols, whose shared
# strings dwz keeps in one file) show it instead, for every compilation unit.
dpkg-deb -x "$deb" "$work/unpacked"
for program in crossword crossword-replay; do
  report=$(hardening-check --nocfprotection "$work/unpacked/usr/games/$program" 2>&1) ||
    fail "hardening-check $program:"$'\n'"$report"
  ! readelf -n "$work/unpacked/usr/games/$program" | grep -qE 'x86 feature: .*(IBT|SHSTK)' ||
    fail "$program is marked for control flow enforcement, which its start files and libraries do not support"
done
dbgsym=$(dirname "$changes")/$(basename "$built" | sed "s/^${PACKAGE}_/$PACKAGE-dbgsym_/")
[ -f "$dbgsym" ] || fail "no debugging symbols package $(basename "$dbgsym")"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
find "$work/dbgsym" -name '*.debug' -exec readelf -z -p .debug_str {} \; 2>/dev/null |
  grep -o 'GNU C++.*' | sort -u >"$work/producers"
[ -s "$work/producers" ] || fail "no compiler flags in the debugging symbols of $(basename "$dbgsym")"
for flag in -fstack-clash-protection -fcf-protection -fstack-protector-strong; do
  unflagged=$(grep -v -e "$flag" "$work/producers" || true)
  [ -z "$unflagged" ] || fail "compiled without $flag: $unflagged"
done
pass "hardening-check --nocfprotection passes on both programs, which carry no control flow mark; all their code compiled with stack clash and control flow protection"

# --- Installing. ---
if installed "$PACKAGE"; then
  echo "check_package: removing the $PACKAGE package installed before the check"
  apt_get -y -qq remove "$PACKAGE" >/dev/null
fi
we_installed=1
apt_get -y -qq install "$deb" >"$work/apt.log" 2>&1 || fail "installing the package failed: $(cat "$work/apt.log")"
installed "$PACKAGE" || fail "the package is not installed after apt-get install"
pass "installed with apt-get"

# The PATH of a login session on this system (root's lacks /usr/games on Debian).
session_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null)
session_path=${session_path:-/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games}
for program in crossword crossword-replay; do
  [ -x "/usr/games/$program" ] || fail "/usr/games/$program is not installed"
  found=$(PATH=$session_path command -v "$program" || true)
  [ "$found" = "/usr/games/$program" ] || fail "$program on a session's PATH ($session_path) is '$found'"
done
pass "crossword and crossword-replay in /usr/games, on a session's PATH"

desktop=/usr/share/applications/crossword.desktop
[ -f "$desktop" ] || fail "$desktop is not installed"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$desktop")
[ "$exec_line" = "crossword --user-data" ] || fail "the desktop entry starts '$exec_line', not 'crossword --user-data'"
speak_line=$(sed -n '/^\[Desktop Action speak\]/,/^\[/s/^Exec=//p' "$desktop")
[ "$speak_line" = "crossword --user-data --speak" ] ||
  fail "the desktop action Play with speech starts '$speak_line', not 'crossword --user-data --speak'"
pass "the desktop entry"

metainfo=/usr/share/metainfo/$METAINFO
[ -f "$metainfo" ] || fail "$metainfo is not installed"
report=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
pass "the AppStream metainfo"

# The PNG header's width and height, big-endian at bytes 16 and 20, and its colour type at
# byte 25 (6: RGBA).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
png_colour_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }
for size in "${ICON_SIZES[@]}"; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/crossword.png
  [ -f "$icon" ] || fail "$icon is not installed"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  [ "$(png_colour_type "$icon")" = 6 ] || fail "$icon has no alpha channel (colour type $(png_colour_type "$icon"))"
done
pass "the icons, ${ICON_SIZES[*]} pixels, RGBA"

# Some slimmed systems leave manual pages out (dpkg path-exclude): then the package's own are read.
man_dir=/usr/share/man/man6
if [ ! -f "$man_dir/crossword.6.gz" ] && grep -qs 'path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "check_package: note: dpkg leaves manual pages out here; checking the package's copies"
  man_dir="$work/unpacked/usr/share/man/man6"
else
  [ "$(man -w 6 crossword)" = "$man_dir/crossword.6.gz" ] || fail "man 6 crossword finds $(man -w 6 crossword 2>&1)"
fi
for page in crossword crossword-replay; do
  file="$man_dir/$page.6.gz"
  [ -f "$file" ] || fail "$file is not installed"
  warnings=$(zcat "$file" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $page(6): $warnings"
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $page(6): $warnings"
  lexgrog "$file" | grep -q "\"$page - " || fail "lexgrog finds no NAME line in $page(6): $(lexgrog "$file" 2>&1)"
done
MANWIDTH=80 man -l "$man_dir/crossword.6.gz" 2>/dev/null | grep -q 'ruzud7.sav' ||
  fail "crossword(6) does not tell of the progress file"
pass "the manual pages"

# --- The installed crossword without a display: one line on standard error, status 1. ---
play="$work/play"
mkdir "$play"
status=0
(cd "$play" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 /usr/games/crossword \
  >"$work/game.out" 2>"$work/game.err" </dev/null) || status=$?
[ "$status" -eq 1 ] || fail "without a display crossword ended with status $status, not 1: $(cat "$work/game.err")"
[ ! -s "$work/game.out" ] || fail "without a display crossword wrote to standard output: $(cat "$work/game.out")"
[ "$(wc -l <"$work/game.err")" -eq 1 ] || fail "without a display crossword's message is not one line: $(cat "$work/game.err")"
grep -q '^crossword: ' "$work/game.err" || fail "without a display the message does not name crossword: $(cat "$work/game.err")"
pass "crossword without a display: $(cat "$work/game.err")"

# --- The installed crossword in an X server of its own. ---
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "check_package: skipped the window check: Xvfb or xdotool is not installed"
else
  start_private_xvfb "$work"
  window_dir="$work/window"
  mkdir -p "$window_dir/data"
  # The desktop entry's command as a session starts it: by name on the session's PATH, with
  # a home and data folder of the check's own.
  read -r -a command_line <<<"$exec_line"
  (cd "$window_dir" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$xvfb_display" PATH="$session_path" \
    HOME="$window_dir" XDG_DATA_HOME="$window_dir/data" \
    "${command_line[@]}" >"$work/window.out" 2>"$work/window.err" </dev/null) &
  game_pid=$!
  DISPLAY="$xvfb_display" timeout "$WINDOW_TIMEOUT" \
    xdotool search --sync --name "DAVENFOLD Crossword" >"$work/window-id" 2>/dev/null ||
    fail "crossword opened no window in $WINDOW_TIMEOUT s: $(cat "$work/window.err")"
  kill -0 "$game_pid" 2>/dev/null || fail "crossword ended after opening its window: $(cat "$work/window.err")"
  kill -TERM "$game_pid"
  # A watchdog ends a game that does not end by itself.
  (sleep "$EXIT_TIMEOUT" && kill -KILL "$game_pid" 2>/dev/null && touch "$work/killed") >/dev/null 2>&1 &
  watchdog_pid=$!
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  kill "$watchdog_pid" 2>/dev/null || true
  wait "$watchdog_pid" 2>/dev/null || true
  [ ! -e "$work/killed" ] || fail "crossword did not end within $EXIT_TIMEOUT s of SIGTERM"
  [ "$status" -eq 0 ] || fail "after SIGTERM crossword ended with status $status: $(cat "$work/window.err")"
  saved=$(find "$window_dir" -name ruzud7.sav)
  [ -z "$saved" ] || fail "crossword saved a progress file on SIGTERM: $saved"
  pass "the desktop entry's '$exec_line' opened the window and ended with status 0 on SIGTERM"
fi

# --- The package's own tests of the installed programs (debian/tests), installed again by
# autopkgtest from the .changes with their test dependencies. ---
status=0
autopkgtest "$changes" -- null >"$work/autopkgtest.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "autopkgtest failed (status $status): $(tail -40 "$work/autopkgtest.log")"
pass "autopkgtest: $(sed -n '/@@@@ summary/,$p' "$work/autopkgtest.log" | grep -E ' (PASS|FAIL|SKIP)' | tr -s ' ' | paste -sd, -)"

# --- Removing and purging it again. ---
apt_get -y -qq remove "$PACKAGE" >"$work/apt.log" 2>&1 || fail "removing the package failed: $(cat "$work/apt.log")"
! installed "$PACKAGE" || fail "the package is still installed after apt-get remove"
for file in /usr/games/crossword /usr/games/crossword-replay "$desktop" "$metainfo" "$icon"; do
  [ ! -e "$file" ] || fail "$file is still there after removing the package"
done
# apt no longer finds a package that came from a file once it is removed; dpkg purges it.
"${as_root[@]}" dpkg --purge "$PACKAGE" >"$work/apt.log" 2>&1 || fail "purging the package failed: $(cat "$work/apt.log")"
we_installed=0
! dpkg-query -W -f='${Status}' "$PACKAGE" 2>/dev/null | grep -qv 'not-installed' ||
  fail "dpkg still knows the package after purging: $(dpkg-query -W -f='${Status}' "$PACKAGE")"
[ ! -e "/usr/share/doc/$PACKAGE" ] || fail "/usr/share/doc/$PACKAGE is still there after purging"
pass "removed and purged again"
echo "check_package: all checks passed"

# shellcheck shell=bash disable=SC2034  # the *_PACKAGES lists are for the scripts that source this
# Installs the Debian packages given as arguments that are not installed yet; uses sudo when
# not run as root. Sourced by run.sh, test.sh, .ci/run and tools/check_package.sh.

# How long apt_get waits for another apt-get or dpkg to let go of the package lock.
APT_LOCK_WAIT=${APT_LOCK_WAIT:-300}

# apt-get as root, non-interactive, waiting for the package lock instead of failing when another
# installation holds it: dpkg's lock through apt's DPkg::Lock::Timeout, the locks of the package
# lists (apt-get update) and of the download folder by trying again every few seconds.
apt_get() {
  local sudo=() deadline=$((SECONDS + APT_LOCK_WAIT)) errors status
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  errors=$(mktemp)
  while true; do
    status=0
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=$((deadline > SECONDS ? deadline - SECONDS : 0)) "$@" 2>"$errors" ||
      status=$?
    if [ "$status" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] &&
      grep -q -e 'Could not get lock' -e 'Unable to acquire the dpkg frontend lock' "$errors"; then
      echo "apt-get: waiting for the package lock: $(grep -m1 'Could not get lock' "$errors" | sed 's/^E: //')" >&2
      sleep 5
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return "$status"
  done
}

# The packages given as arguments that are not installed, one a line.
missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      echo "$package"
    fi
  done
}

# For the tests, which install nothing: fails with one line naming what is missing.
require_packages() {
  local missing
  missing=$(missing_packages "$@" | tr '\n' ' ')
  if [ -n "$missing" ]; then
    echo "FAIL: missing package(s): ${missing% } (./test.sh installs them)" >&2
    return 1
  fi
}

ensure_packages() {
  local missing=()
  mapfile -t missing < <(missing_packages "$@")
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "Missing Debian packages: ${missing[*]}. Installing them needs root: run this as root, install sudo, or install them yourself." >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and playing the game needs (./run.sh); the window speaks through
# speech-dispatcher's client library and hears the key that repeats a dialog through XCB.
BUILD_PACKAGES=(cmake g++ make pkg-config libpng-dev libsdl2-dev libspeechd-dev libxcb1-dev)
# The printed page of --export FILE.pdf is drawn by cairo, with fontconfig's fonts.
BUILD_PACKAGES+=(libcairo2-dev libfontconfig-dev)
# Whether a screen reader runs, asked of the accessibility bus through GIO.
BUILD_PACKAGES+=(libglib2.0-dev)

# What the tests and benchmarks add (./test.sh): the test and benchmark libraries, and for the
# end-to-end test of the window an X server without a screen, key presses, screenshots and
# picture comparison, window and keyboard queries, and a window manager for the close button
# and the dialogs; speech-dispatcher, run privately, for the window's speech; zenity, whose
# dialogs the window uses where it is installed, and a private session bus with the
# accessibility bus and Python's AT-SPI bindings, to read those dialogs as a screen reader does;
# xz for the upstream tarball's test.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils x11-xserver-utils openbox
  speech-dispatcher zenity dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0 xz-utils)
# The exported PDF's text and pages, read by poppler's pdftotext and pdfinfo.
TEST_PACKAGES+=(poppler-utils)
# The upstream tarball's test reads debian/changelog with dpkg-parsechangelog, which a system
# with g++ but without build-essential lacks.
TEST_PACKAGES+=(dpkg-dev)

# What tools/desktop_figures.sh needs beyond the test packages: a C compiler and the XTest and
# XDamage headers for tools/desktop_probe.c.
FIGURE_PACKAGES=(gcc libxtst-dev libxdamage-dev libxext-dev libxfixes-dev)

# What the release checks need: clang with its fuzzer and sanitizer runtimes (libclang-rt-dev,
# those of each release's default clang), the formatter and the linter; for the package, its build and check tools (tools/check_package.sh adds the
# Build-Depends of debian/control that are missing).
CHECK_PACKAGES=(clang libclang-rt-dev clang-format clang-tidy shellcheck)
PACKAGE_CHECK_PACKAGES=(dpkg-dev debhelper lintian devscripts autopkgtest appstream desktop-file-utils man-db groff-base binutils)
# The clean chroot build (tools/check_clean_chroot.sh) and the reproducibility check by Debian's
# own tool (tools/check_reprotest.sh).
CHROOT_PACKAGES=(mmdebstrap sbuild uidmap)
REPROTEST_PACKAGES=(reprotest faketime)
# The picture of the icon beside three games' icons from Debian (tools/make_icon_montage.sh): the
# games for their icons, rsvg-convert to draw the scalable ones at each size.
MONTAGE_PACKAGES=(imagemagick librsvg2-bin gnome-mines gnome-sudoku four-in-a-row)

# What building the web page needs (tools/build_web.sh), and what its tests in a real browser
# need besides: headless Chromium driven through WebDriver from Debian's python3, and Firefox
# ESR driven through its own remote protocol by puppeteer-core (ensure_node_tools); and the
# Orca screen reader with the accessibility bus and a D-Bus session, speaking to a private
# speech-dispatcher, for the page in the screen reader's own mode.
WEB_BUILD_PACKAGES=(emscripten binaryen)
WEB_PACKAGES=("${WEB_BUILD_PACKAGES[@]}" chromium chromium-driver python3-selenium python3-pil firefox-esr
  orca at-spi2-core dbus-daemon speech-dispatcher)

# The browser tools of the web page's tests from the npm registry (axe-core, Lighthouse,
# puppeteer-core for Firefox), installed by `npm ci` into tests/web/tools/node_modules exactly
# as tests/web/tools/package-lock.json pins them; again only when the lock file changed. npm
# comes with Node.js; Debian ships it as a package of its own.
ensure_node_tools() {
  local folder
  folder="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web/tools"
  if ! command -v npm >/dev/null; then
    ensure_packages nodejs npm
  fi
  if cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
    return 0
  fi
  echo "Installing the browser test tools from the npm registry into $folder/node_modules"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.installed-lock.json)
}

# The readers of ipuz and .puz that the export tests check the exported files with, from the npm
# registry into tests/formats/readers/node_modules: buffer and fast-xml-parser by `npm ci` as
# tests/formats/readers/package-lock.json pins them, then @xwordly/xword-parser and puzjs
# unpacked there without their dependencies (the first names one that the registry lacks and
# runs without it, the second names only its own build tool), each checked against the
# integrity pinned here; again only when the lock file changed.
FORMAT_READERS=(
  "@xwordly/xword-parser@1.1.0 sha512-M5/IL3aYBdMX1h7JX3Khb9Ksc4HwF/DBSfIxRUMf1zGnbfW0maYz0e8CDF10MyKczZkuuUMpH5Y1v/kEnil5Dw=="
  "puzjs@1.0.2 sha512-o3gDiR5PSLYMrVUXT+xQM6WvjrjVURBsjulVWScLnxXF5WwFwb6ZF9yMZuYfYteYjVrhiQhLWHBsKwPcj59rzw=="
)
ensure_format_readers() {
  local folder entry package integrity tarball actual
  folder="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/formats/readers"
  if ! command -v npm >/dev/null; then
    ensure_packages nodejs npm
  fi
  if cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"; then
    return 0
  fi
  echo "Installing the ipuz and .puz readers from the npm registry into $folder/node_modules"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error) || return 1
  for entry in "${FORMAT_READERS[@]}"; do
    read -r package integrity <<<"$entry"
    tarball=$(cd "$folder" && npm pack "$package" --silent) || return 1
    actual="sha512-$(node -e 'const c = require("crypto"); process.stdout.write(c.createHash("sha512").update(require("fs").readFileSync(process.argv[1])).digest("base64"))' "$folder/$tarball")"
    if [ "$actual" != "$integrity" ]; then
      echo "$package: the registry's package is not the one pinned ($actual)" >&2
      rm -f "$folder/$tarball"
      return 1
    fi
    mkdir -p "$folder/node_modules/${package%@*}"
    tar -xzf "$folder/$tarball" -C "$folder/node_modules/${package%@*}" --strip-components=1
    rm -f "$folder/$tarball"
  done
  cp "$folder/package-lock.json" "$folder/node_modules/.installed-lock.json"
}

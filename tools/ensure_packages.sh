# Installs the Debian packages given as arguments that are not installed yet; uses sudo when
# not run as root. Sourced by run.sh, test.sh and .ci/run.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the game and its tests needs.
BUILD_PACKAGES=(cmake g++ make pkg-config libpng-dev libsdl2-dev libgtest-dev libbenchmark-dev)

# What the end-to-end test of the window needs: an X server without a screen, key presses,
# screenshots and picture comparison, window and keyboard queries.
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils x11-xserver-utils)

# What tools/desktop_figures.sh needs beyond the test packages: a window manager, a C compiler
# and the XTest and XDamage headers for tools/desktop_probe.c.
FIGURE_PACKAGES=(openbox gcc libxtst-dev libxdamage-dev libxext-dev libxfixes-dev)

# What the release checks need: clang with its fuzzer and sanitizer runtimes, the formatter
# and the linter.
CHECK_PACKAGES=(clang libclang-rt-14-dev clang-format clang-tidy)

# shellcheck shell=bash
# Starts an X server of its own for a script: Xvfb picks a free display number itself.
# Sourced by the window, speech, dialog and screen-reader tests and by tools/check_package.sh,
# tools/desktop_figures.sh and tools/speed_figures.sh; brings them tools/waits.sh's waits.
source "$(dirname "${BASH_SOURCE[0]}")/waits.sh"
#
#   start_private_xvfb WORK_DIR [XVFB_OPTION...]
#
# Sets xvfb_pid (the caller's clean-up kills it) and xvfb_display (":N"). Calls the caller's
# `fail` with the server's log when it does not start within 30 s. The screen is 1280x1024 unless
# xvfb_screen (WIDTHxHEIGHTxDEPTH) says otherwise. The server never resets: by default an X server
# resets when its last client leaves, and a program that connects during the reset is refused
# (a test's short-lived xdotool leaving as the game connects made the game fail to start).
start_private_xvfb() {
  local work=$1
  shift
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset "$@" 3>"$work/display-number" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 30 "Xvfb gave no display number" _xvfb_numbered "$work"
  xvfb_display=":$(head -n1 "$work/display-number")"
}
_xvfb_numbered() { # WORK_DIR
  has_line "$1/display-number" && return 0
  running "$xvfb_pid" || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
  return 1
}

# Starts the private server and makes it the display of all that the script starts from then
# on: DISPLAY exported, no Wayland display nor SDL video driver taken from the session around,
# and a runtime folder of the script's own.
#
#   start_private_display WORK_DIR [XVFB_OPTION...]
start_private_display() {
  start_private_xvfb "$@"
  export DISPLAY=$xvfb_display
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  echo "X server on $DISPLAY"
  use_private_runtime_dir "$1"
}

# Gives the games the script starts a runtime folder of its own in WORK_DIR, so that their
# second locks stay out of the session's $XDG_RUNTIME_DIR.
#
#   use_private_runtime_dir WORK_DIR
use_private_runtime_dir() {
  export XDG_RUNTIME_DIR=$1/runtime
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# Ends the private server, when one was started: for the caller's clean-up.
stop_private_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# Starts openbox on the private server as the desktop's window manager and waits until it has
# taken the screen (it sets _NET_SUPPORTING_WM_CHECK on the root window then).
#
#   start_window_manager WORK_DIR
#
# Sets wm_pid (the caller's clean-up kills it). Calls the caller's `fail` with openbox's log when
# it has not taken the screen within 10 s.
start_window_manager() {
  local work=$1
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  poll_until 10 _window_manager_up "$work" || fail "openbox did not take the screen: $(cat "$work/openbox.log")"
}
_window_manager_up() { # WORK_DIR
  local root
  root=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || true
  grep -q 'window id' <<<"$root" && return 0
  running "$wm_pid" || fail "openbox did not start: $(cat "$1/openbox.log")"
  return 1
}

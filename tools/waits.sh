# shellcheck shell=bash
# Waiting for an event instead of for a fixed time, for the test scripts: a window, a dialog, a
# line in a file, a process that ended (tests/e2e/window_pictures.sh waits for the window's
# pictures). Sourced by tools/private_xvfb.sh, and so by every script that starts a private X
# server.
#
# Each wait looks every 20 ms and gives up only after a hang guard: the guard keeps a test that
# will never pass from hanging, it measures nothing, and it is generous because a sanitizer
# build on a loaded machine is many times slower than a plain one.

# Current time in microseconds.
wait_clock() {
  echo "${EPOCHREALTIME//[.,]/}"
}

# Runs COMMAND until it succeeds (status 0) or SECONDS (whole) have passed; the status says
# which. COMMAND runs in the caller's shell: it may set the caller's variables or call `fail`.
#
#   poll_until SECONDS COMMAND [ARG...]
poll_until() {
  local seconds=$1 deadline
  shift
  deadline=$(($(wait_clock) + ${seconds%.*} * 1000000))
  until "$@"; do
    (($(wait_clock) < deadline)) || return 1
    sleep 0.02
  done
}

# As poll_until, but calls the caller's `fail` with MESSAGE (what never happened) when SECONDS
# have passed first.
#
#   wait_until SECONDS MESSAGE COMMAND [ARG...]
wait_until() {
  local seconds=$1 message=$2
  shift 2
  poll_until "$seconds" "$@" || fail "$message (waited $seconds s)"
}

# Whether PID runs: a program that ended is a zombie until it is waited for, and kill -0
# still finds a zombie. The state is read once: a program may end between two reads.
running() { # running PID
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || true
  [ -n "$state" ] && [ "$state" != "Z" ]
}

ended() { ! running "$1"; }

# Whether FILE holds at least one whole line (a line still being written has no newline yet).
has_line() { # has_line FILE
  [ -f "$1" ] && [ "$(wc -l <"$1")" -ge 1 ]
}

# --- On the X server ($DISPLAY). -------------------------------------------------------------

# The id (decimal) of the first window whose name starts with TITLE, or nothing. The tree is
# read whole first: grep or awk ending early would make the pipe fail.
window_named() { # window_named TITLE
  local tree id
  tree=$(xwininfo -root -tree 2>/dev/null) || return 0
  id=$(awk -v title="\"$1" 'index($0, title) && !found {print $1; found = 1}' <<<"$tree")
  [ -z "$id" ] || echo $((id))
}

# Whether a window whose name starts with TITLE exists (mapped or not).
on_screen() { # on_screen TITLE
  [ -n "$(window_named "$1")" ]
}

# Whether the window whose name starts with TITLE is mapped and is the window manager's active
# window, so that keys typed now and clicks on it reach it.
active_window_named() { # active_window_named TITLE
  local id facts
  id=$(window_named "$1")
  [ -n "$id" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] || return 1
  facts=$(xwininfo -id "$id" 2>/dev/null) || return 1
  grep -q 'Map State: IsViewable' <<<"$facts"
}

# Starts an X server of its own for a script: Xvfb picks a free display number itself.
# Sourced by tests/e2e/window_test.sh, tools/check_package.sh and tools/speed_figures.sh.
#
#   start_private_xvfb WORK_DIR [XVFB_OPTION...]
#
# Sets xvfb_pid (the caller's clean-up kills it) and xvfb_display (":N"). Calls the caller's
# `fail` with the server's log when it does not start within 30 s. The screen is 1280x1024 unless
# xvfb_screen (WIDTHxHEIGHTxDEPTH) says otherwise.
start_private_xvfb() {
  local work=$1
  shift
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp "$@" 3>"$work/display-number" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 300); do
    [ -s "$work/display-number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [ -s "$work/display-number" ] || fail "Xvfb gave no display number"
  xvfb_display=":$(head -n1 "$work/display-number")"
}

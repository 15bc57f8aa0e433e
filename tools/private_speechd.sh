# shellcheck shell=bash
# Starts a speech-dispatcher of its own for a test: its configuration, log, socket and pid file
# in the test's folder, a generic output module that appends each text to a file, and ALSA's
# null device where a sound device would be. No other speech-dispatcher is met or disturbed.
# Sourced by the window's speech test and the screen-reader test; needs tools/waits.sh (which
# tools/private_xvfb.sh brings).
#
#   start_private_speechd WORK_DIR [fake]
#
# Sets speechd_pid (the caller's clean-up kills it), speechd_log (the server's log, where each
# message is "Queueing message |...| with priority P") and SPEECHD_ADDRESS (exported, for the
# clients started after it). With `fake`, where speech-dispatcher cannot run here (or
# CROSSWORD_FAKE_SPEECHD=1 asks for it), tests/e2e/fake_speechd.py answers in its place and
# speechd_fake is 1. Without it, calls the caller's `fail` when the server does not start.
start_private_speechd() {
  local work=$1 fallback=${2:-}
  local sock=$work/speechd/socket
  mkdir -p "$work/speechd/conf/modules" "$work/speechd/log" "$work/speechd/runtime"
  chmod 700 "$work/speechd/runtime"
  cat >"$work/speechd/conf/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
CONF
  cat >"$work/speechd/conf/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >>$work/speechd/spoken.txt"
AddVoice "en" "MALE1" "default"
CONF
  # The caller reads these three.
  # shellcheck disable=SC2034
  speechd_log=$work/speechd/log/speech-dispatcher.log speechd_fake=0 speechd_pid=""
  if [ "$fallback" != fake ] || [ "${CROSSWORD_FAKE_SPEECHD:-0}" != 1 ]; then
    # A runtime folder of its own keeps its pid file apart from any other speech-dispatcher's,
    # which would otherwise make it refuse to start ("already running").
    XDG_RUNTIME_DIR="$work/speechd/runtime" speech-dispatcher -s -l 5 -C "$work/speechd/conf" \
      -L "$work/speechd/log" -S "$sock" -t 0 >"$work/speechd/server.out" 2>&1 &
    speechd_pid=$!
    poll_until 10 test -S "$sock" || true
  fi
  if [ ! -S "$sock" ]; then
    [ "$fallback" = fake ] ||
      fail "speech-dispatcher did not start (install the Debian package speech-dispatcher): $(tail -n 1 "$work/speechd/server.out")"
    [ -z "$speechd_pid" ] ||
      echo "speech-dispatcher does not run here ($(tail -n 1 "$work/speechd/server.out")); a fake server takes its place"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/fake_speechd.py" "$sock" "$speechd_log" &
    # shellcheck disable=SC2034
    speechd_pid=$! speechd_fake=1
    wait_until 10 "the fake speech server did not start" test -S "$sock"
  fi
  export SPEECHD_ADDRESS="unix_socket:$sock"
}

# The messages the private server queued, one a line, as its log holds them.
speechd_messages() {
  sed -n 's/.*Queueing message |\(.*\)| with priority.*/\1/p' "$speechd_log" 2>/dev/null
}

#!/usr/bin/env bash
# zenity's dialogs end with the game, in an X server of its own with a window manager: a
# SIGTERM or SIGHUP while the failed-save dialog is up ends the game and its zenity at once,
# the progress file as it was; a game killed outright (kill -9) takes its zenity along.
#
#   dialog_program_test.sh CROSSWORD CROSSWORD_REPLAY
#
# Exit status: 0 passed, 1 failed.
set -euo pipefail

crossword=$(realpath "$1")
replay=$(realpath "$2")
readonly TIMEOUT=20
readonly PICTURE_TIMEOUT=$TIMEOUT
# How long a run that must end at once may take; the time taken is printed.
readonly END_TIMEOUT_NS=5000000000

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in Xvfb:xvfb xdotool:xdotool openbox:openbox zenity:zenity xwininfo:x11-utils import:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing: install the Debian package ${tool#*:}"
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
cleanup() {
  for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window_pictures.sh"
start_private_display "$work"
unset CROSSWORD_DIALOGS
start_window_manager "$work"

title="Crossword: the game was not saved"
dialog_up() { on_screen "$title"; }
dialog_gone() { ! dialog_up; }
game_and_zenity_ended() { ended "$game_pid" && ended "$zenity_pid"; }
# The replay's pictures of the keys typed, each key typed once the one before has been drawn.
blank_progress_file() { { head -c 125 /dev/zero | tr '\0' '\377'; printf '\r\n 1 \r\n'; }; }
pictures="$work/replay"
mkdir -p "$pictures"
blank_progress_file >"$pictures/start.sav"
replay_pictures "$pictures" "$pictures/start.sav" shot:title Space shot:board q shot:letter Esc shot:save-prompt

for signal in TERM HUP KILL; do
  dir="$work/$signal"
  mkdir -p "$dir"
  blank_progress_file >"$dir/ruzud7.sav"
  chmod 444 "$dir/ruzud7.sav"
  cp -p "$dir/ruzud7.sav" "$work/before.sav"
  (cd "$dir" && exec "$crossword" >"$dir/out" 2>"$dir/err" </dev/null) &
  game_pid=$!
  window=$(timeout "$TIMEOUT" xdotool search --sync --onlyvisible --name '^DAVENFOLD Crossword$' | head -n1) ||
    fail "SIG$signal: no window: $(cat "$dir/err")"
  timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || true
  await_picture "$signal-title" "$pictures/title.png"
  type_keys "$signal" "$pictures" "space>board" "q>letter" "Escape>save-prompt" y
  poll_until "$TIMEOUT" dialog_up || fail "SIG$signal: no dialog: $(cat "$dir/err")"
  zenity_pid=$(pgrep -P "$game_pid" -x zenity) || fail "SIG$signal: the dialog is not the game's zenity"
  start_ns=$(date +%s%N)
  kill -"$signal" "$game_pid"
  poll_until $((END_TIMEOUT_NS / 1000000000)) game_and_zenity_ended || true
  running "$game_pid" && fail "SIG$signal: the game is still running 5 s after the signal"
  running "$zenity_pid" && fail "SIG$signal: zenity is still running 5 s after the signal"
  echo "SIG$signal at zenity's dialog: the game and zenity ended $((($(date +%s%N) - start_ns) / 1000000)) ms after it"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  if [ "$signal" = KILL ]; then
    [ "$status" -eq 137 ] || fail "SIGKILL: the status is $status"
  else
    [ "$status" -eq 0 ] || fail "SIG$signal: the status is $status, not 0: $(cat "$dir/err")"
  fi
  wait_until 5 "SIG$signal: the dialog is still on the screen" dialog_gone
  cmp -s "$dir/ruzud7.sav" "$work/before.sav" || fail "SIG$signal: the progress file changed"
done
echo "PASS"

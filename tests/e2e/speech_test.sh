#!/usr/bin/env bash
# The window's speech end to end: the real program with --speak in an X server of its own,
# speaking through the real speech-dispatcher client to a private speech-dispatcher whose
# output module writes to a file instead of a sound device. After each key the messages the
# server logged ("Queueing message |...|") must be crossword-replay's words for the same keys,
# in order. The end of speech is never waited for. Where speech-dispatcher cannot run, a fake
# server (fake_speechd.py) answers the client in its place. Without speech-dispatcher the
# window says so in one line and plays on. The failed-save dialog is said when it comes up,
# again on F2, both as SDL's message box and as zenity's dialog; zenity's is read through AT-SPI
# as a screen reader reads it.
#
#   speech_test.sh CROSSWORD CROSSWORD_REPLAY
#
# Exit status: 0 passed, 1 failed.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

crossword=$(realpath "$1")
replay=$(realpath "$2")
readonly MESSAGE_TIMEOUT=20
readonly PICTURE_TIMEOUT=20

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in Xvfb:xvfb xdotool:xdotool speech-dispatcher:speech-dispatcher openbox:openbox zenity:zenity xprop:x11-utils \
  dbus-send:dbus-bin \
  xwininfo:x11-utils dbus-daemon:dbus-daemon import:imagemagick; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing: install the Debian package ${tool#*:}"
done
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || fail "sd_generic is missing: install speech-dispatcher"
readonly ATSPI_LAUNCHER=/usr/libexec/at-spi-bus-launcher
[ -x "$ATSPI_LAUNCHER" ] || fail "at-spi-bus-launcher is missing: install the Debian package at-spi2-core"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  fail "Python's AT-SPI bindings are missing: install the Debian packages python3-gi and gir1.2-atspi-2.0"

work=$(mktemp -d)
xvfb_pid=""
server_pid=""
game_pid=""
wm_pid=""
reader_pid=""
atspi_pid=""
bus_pid=""
cleanup() {
  for pid in "$game_pid" "$reader_pid" "$wm_pid" "$atspi_pid" "$bus_pid" "$server_pid" "$xvfb_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../../tools/private_xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_xvfb.sh"
# shellcheck source=window_pictures.sh
source "$(dirname "${BASH_SOURCE[0]}")/window_pictures.sh"
# Room for the window at twice the picture's size, where the farewell's text screen scales back
# to the replay's picture exactly.
xvfb_screen=1920x1440x24 start_private_display "$work"

# --- The private speech-dispatcher (a fake where it cannot run here). ---
# shellcheck source=../../tools/private_speechd.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_speechd.sh"
start_private_speechd "$work" fake
server_pid=$speechd_pid
if [ "$speechd_fake" = 1 ]; then echo "speech server: the fake"; else echo "speech server: a private speech-dispatcher"; fi
spoken() { speechd_messages; }

# --- The keys, as xdotool types them and as crossword-replay takes them: F8, F6 and F5 with a
# clue's number move the cursor by arrow keys of their own, keys that do nothing are answered. ---
steps=(x=x Right=Right w=w F3=F3 F4=F4 F1=F1 F2=F2 plus=+ F8=F8 F6=F6 F5=F5 "1=1" "3=3" a=a F7=F7 w=w bracketright=] slash=/ Down=Down F4=F4 q=q F9=F9 Escape=Esc z=z n=n)
tokens=()
for step in "${steps[@]}"; do tokens+=("${step#*=}"); done
# The replay's words after the keys given, one message a line (a question marked "! ").
replay_words() {
  local status=0
  (cd "$work" && "$replay" --out="$work/replay" --narration="$work/words.txt" "$@" >/dev/null) || status=$?
  # 3: the keys ran out with the game waiting for the next one.
  [ "$status" -eq 0 ] || [ "$status" -eq 3 ] || fail "crossword-replay failed with status $status"
  sed 's/^! //' "$work/words.txt"
}
replay_words "${tokens[@]}" >"$work/expected.txt"

mkdir -p "$work/play"
(cd "$work/play" && exec "$crossword" --speak \
  >"$work/game.out" 2>"$work/game.err" </dev/null) &
game_pid=$!
window=$(timeout "$MESSAGE_TIMEOUT" xdotool search --sync --onlyvisible --name '^DAVENFOLD Crossword$' | head -n1) ||
  fail "no window: $(cat "$work/game.err")"
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true

# Whether the server has queued more than N messages.
said_more_than() { [ "$(spoken | wc -l)" -gt "$1" ]; }

# Waits until the server has queued the first N expected messages, then compares them.
expect_messages() {
  local count=$1
  poll_until "$MESSAGE_TIMEOUT" said_more_than $((count - 1)) || true
  if ! diff <(head -n "$count" "$work/expected.txt") <(spoken) >"$work/diff"; then
    fail "after $2 the spoken words differ from crossword-replay's:"$'\n'"$(cat "$work/diff")"
  fi
}

# The title page is said when it comes up; each key's words follow, as the replay says them
# for the keys so far.
expect_messages 1 "the title page"
typed=()
for step in "${steps[@]}"; do
  typed+=("${step#*=}")
  xdotool key "${step%%=*}"
  count=$(replay_words "${typed[@]}" | wc -l)
  expect_messages "$count" "${typed[*]}"
done
echo "speech: $(spoken | wc -l) messages as crossword-replay says them"

# On the farewell screen a speech key says it again instead of closing the window.
xdotool key F2
poll_until 5 said_more_than "$(wc -l <"$work/expected.txt")" || true
[ "$(spoken | tail -n 1)" = "$(tail -n 1 "$work/expected.txt")" ] || fail "F2 did not repeat the farewell screen"
running "$game_pid" || fail "F2 closed the farewell screen"
xdotool key space
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the window did not close after the farewell"
wait "$game_pid" || fail "the game ended with status $?"
game_pid=""
[ ! -s "$work/game.err" ] || fail "with speech something went to standard error: $(cat "$work/game.err")"
echo "farewell: F2 repeats it, the next key closes the window"

# --- A second start on a running game is heard too: without a window manager it says in a
# dialog that the game is already open, with one it brings the running window to the front. ---
dir="$work/second"
mkdir -p "$dir"
(cd "$dir" && exec "$crossword" >"$dir/first.out" 2>"$dir/first.err" </dev/null) &
first_pid=$!
timeout "$MESSAGE_TIMEOUT" xdotool search --sync --onlyvisible --name '^DAVENFOLD Crossword$' >/dev/null ||
  fail "second start: no first window: $(cat "$dir/first.err")"
second_start() { # starts a second game with --speak on the first's folder, in the background
  (cd "$dir" && exec env CROSSWORD_DIALOGS=sdl "$crossword" --speak \
    >"$dir/second.out" 2>"$dir/second.err" </dev/null) &
  second_pid=$!
}
await_said() { # waits until the server has queued a message that begins with TEXT
  poll_until "$MESSAGE_TIMEOUT" said "$1" || fail "second start: \"$1\" was not said: $(cat "$dir/second.err")"
}
said() { # said TEXT: whether a message holding TEXT was queued (the log is read whole first)
  local all
  all=$(spoken)
  grep -qF -- "$1" <<<"$all"
}
second_start
await_said "Dialog: Crossword: the game is already open. The game is already open in another window"
spoken | grep -F "Dialog: Crossword: the game is already open." | grep -qF "Button: OK. Enter or Escape: OK." ||
  fail "second start: the dialog's button and key were not said: $(spoken | tail -n 1)"
# The words come before the box: SDL 3 shows it through zenity, which takes a moment to start.
open_box() { xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Crossword: the game is already open".*/\1/p' | head -n1; }
box_shown() { [ -n "$(open_box)" ]; }
poll_until "$MESSAGE_TIMEOUT" box_shown || fail "second start: no dialog window"
box=$(open_box)
xdotool mousemove --window "$box" 20 20
timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
timeout 10 tail --pid="$second_pid" -f /dev/null || fail "second start: it did not end after the dialog"
wait "$second_pid" || fail "second start: it ended with status $?"
echo "second start without a window manager: the already-open dialog said, Enter ends it"

# --- The failed-save dialog, said as it comes up and again on F2, with the keys of the dialog
# that shows it; answered with those keys. A window manager gives the dialog the focus. ---
start_window_manager "$work"
second_start
timeout 10 tail --pid="$second_pid" -f /dev/null || fail "second start: it did not hand over to the first"
wait "$second_pid" || fail "second start: it ended with status $?"
await_said "The crossword is already open: its window is brought to the front."
kill -TERM "$first_pid"
wait "$first_pid" || fail "second start: the first game ended with status $?"
echo "second start with a window manager: said that the running window is brought to the front"

# A session bus of its own with the accessibility bus on it, as a desktop has, for the game,
# zenity and the reading of zenity's dialog.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" >"$work/bus.log" 2>&1 &
bus_pid=$!
poll_until 10 has_line "$work/bus-address" || fail "the private session bus did not start: $(cat "$work/bus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
"$ATSPI_LAUNCHER" --launch-immediately >"$work/atspi.log" 2>&1 &
atspi_pid=$!
title="Crossword: the game was not saved"
# What a screen reader gets of zenity's dialog: its name, its text, its buttons and the focus.
# GTK 4's zenity (Debian 13 on) shows the title in the window's header bar too, a label a
# screen reader gives as the window's title: left out.
accessible_dialog() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_tree.py" zenity 2>/dev/null |
    sed 's/^ *//' | grep -E '^(dialog|label|push button): ' | grep -vxF "label: $title" || true
}
read_as_expected() { [ "$(accessible_dialog)" = "$(expected_accessible_dialog "$1")" ]; }
expected_accessible_dialog() {
  printf '%s\n' "dialog: $title" \
    "label: The game could not be saved to\\n$1/ruzud7.sav\\nThe reason: permission denied.\\n\\nTry again once that is mended. Quit without saving leaves this game's letters in\\n$1/ruzud7.sav.unsaved\\nand the next start offers them." \
    "push button: Try again (focused)" "push button: Quit without saving"
}
dialog_words() { # the words of the dialog for the keys KEYS, its files in the folder DIR (none: their names)
  local folder=${1:+$1/}
  printf '%s' "Dialog: $title. The game could not be saved to ${folder}ruzud7.sav. The reason: permission denied." \
    " Try again once that is mended. Quit without saving leaves this game's letters in ${folder}ruzud7.sav.unsaved" \
    " and the next start offers them. Buttons: Try again, Quit without saving. $2 F2 says this again${3:-}."
}
said_dialog() { spoken | grep -c "^Dialog: $title\. " || true; }
said_dialog_more_than() { [ "$(said_dialog)" -gt "$1" ]; }
said_last() { [ "$(spoken | tail -n 1)" = "$1" ]; }
# The replay's pictures of the keys typed before the dialog, each key typed once the one before
# has been drawn.
pictures="$work/dialog-replay"
mkdir -p "$pictures"
{ head -c 125 /dev/zero | tr '\0' '\377'; printf '\r\n 1 \r\n'; } >"$pictures/start.sav"
replay_pictures "$pictures" "$pictures/start.sav" shot:title Space shot:board q shot:letter Esc shot:save-prompt
sdl_keys="Enter: Try again. Escape: Quit without saving."
zenity_keys="Alt+T: Try again. Alt+Q: Quit without saving."
zenity_keys+=" Enter presses the button with the focus, at first Try again; Tab moves the focus to the next button."
zenity_keys+=" Escape closes it as Quit without saving."
# Says that a screen reader runs (true) or no longer does (false), as Orca does: where the
# accessibility bus has ScreenReaderEnabled, by setting it; where it no longer has it (at-spi2-core
# 2.62 on), by a program that listens on the bus for the focus.
screen_reader_running() {
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:ScreenReaderEnabled "variant:boolean:$1" >/dev/null 2>"$work/set.err"; then
    return
  fi
  grep -qE 'UnknownProperty|InvalidArgs' "$work/set.err" ||
    fail "the accessibility bus did not take ScreenReaderEnabled: $(cat "$work/set.err")"
  if [ "$1" = true ]; then
    coproc reader { exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/focus_listener.py" 2>"$work/reader.err"; }
    # shellcheck disable=SC2154 # bash names the coprocess's pid reader_PID
    reader_pid=$reader_PID
    local line=""
    read -r -t "$MESSAGE_TIMEOUT" line <&"${reader[0]}" || true
    [ "$line" = listening ] || fail "the stand-in screen reader does not listen: $(cat "$work/reader.err")"
  else
    kill "$reader_pid"
    wait "$reader_pid" 2>/dev/null || true
    reader_pid=""
  fi
}
# "reader": zenity's dialog with a screen reader running, which reads it: the game does not
# say it over the screen reader when it comes up, and F2 still says it.
for dialogs in sdl zenity reader; do
  program=$dialogs
  [ "$dialogs" != reader ] || { program=zenity; screen_reader_running true; }
  dir="$work/dialog-$dialogs"
  mkdir -p "$dir"
  { head -c 125 /dev/zero | tr '\0' '\377'; printf '\r\n 1 \r\n'; } >"$dir/ruzud7.sav"
  chmod 444 "$dir/ruzud7.sav"
  cp -p "$dir/ruzud7.sav" "$work/before.sav"
  before=$(said_dialog)
  (cd "$dir" && exec env CROSSWORD_DIALOGS="$program" "$crossword" \
    --speak --verbose >"$dir/out" 2>"$dir/err" </dev/null) &
  game_pid=$!
  window=$(timeout "$MESSAGE_TIMEOUT" xdotool search --sync --onlyvisible --name '^DAVENFOLD Crossword$' | head -n1) ||
    fail "$dialogs: no window: $(cat "$dir/err")"
  timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || true
  await_picture "$dialogs-title" "$pictures/title.png"
  type_keys "$dialogs" "$pictures" "space>board" "q>letter" "Escape>save-prompt" y
  # xdotool's search gives up on a window that goes while it looks; the server's tree does not.
  poll_until "$MESSAGE_TIMEOUT" on_screen "$title" || fail "$dialogs: no dialog: $(cat "$dir/err")"
  box=$(window_named "$title")
  if [ "$dialogs" = sdl ]; then keys=$sdl_keys; else keys=$zenity_keys; fi
  # When it comes up its file is named without the folders; F2 says them too. (Its words are
  # said before the dialog is shown: with a screen reader, none have come by now.)
  said_at_open=1
  if [ "$dialogs" = reader ]; then
    said_at_open=0
  else
    poll_until "$MESSAGE_TIMEOUT" said_dialog_more_than "$before" || true
    expected=$(dialog_words "" "$keys" " with the folders")
    [ "$(spoken | grep "^Dialog: " | tail -n 1)" = "$expected" ] ||
      fail "$dialogs: the dialog was said as"$'\n'"$(spoken | tail -n 1)"$'\n'"instead of"$'\n'"$expected"
  fi
  grep -q "^crossword: dialogs: .*$([ "$program" = sdl ] && echo "SDL's message box" || echo zenity)" "$dir/err" ||
    fail "$dialogs: the dialogs are not the ones asked for: $(cat "$dir/err")"
  timeout 5 xdotool windowactivate --sync "$box" 2>/dev/null || true
  wait_until "$MESSAGE_TIMEOUT" "$dialogs: the dialog does not get the keyboard" active_window_named "$title"
  if [ "$dialogs" = zenity ]; then
    poll_until "$MESSAGE_TIMEOUT" read_as_expected "$dir" || true
    [ "$(accessible_dialog)" = "$(expected_accessible_dialog "$dir")" ] ||
      fail "zenity: a screen reader gets"$'\n'"$(accessible_dialog)"$'\n'"instead of"$'\n'"$(expected_accessible_dialog "$dir")"
    echo "failed save (zenity): read through AT-SPI with its title, text and buttons, the focus on Try again"
  fi
  xdotool key F2
  poll_until 5 said_dialog_more_than $((before + said_at_open)) || true
  [ "$(said_dialog)" -eq $((before + said_at_open + 1)) ] ||
    fail "$dialogs: the dialog was said $(($(said_dialog) - before)) times by its opening and F2, not $((said_at_open + 1))"
  [ "$(spoken | grep "^Dialog: " | tail -n 1)" = "$(dialog_words "$dir" "$keys")" ] ||
    fail "$dialogs: F2 said the dialog as"$'\n'"$(spoken | grep "^Dialog: " | tail -n 1)"
  # Quit without saving, by the keys the words gave.
  if [ "$program" = sdl ]; then xdotool key Escape; else xdotool key alt+q; fi
  # The farewell screen follows, said, and waits for a key.
  # The farewell follows, saying first where the letters went (the replay's ended with N).
  farewell="Not saved; the letters are kept for the next start. $(tail -n 1 "$work/expected.txt" | sed 's/^Not saved\. //')"
  wait_until "$MESSAGE_TIMEOUT" "$dialogs: no farewell after Quit without saving" said_last "$farewell"
  timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key space
  timeout 10 tail --pid="$game_pid" -f /dev/null || fail "$dialogs: the game did not end after the farewell"
  wait "$game_pid" || fail "$dialogs: the game ended with status $?"
  game_pid=""
  cmp -s "$dir/ruzud7.sav" "$work/before.sav" || fail "$dialogs: the progress file changed"
  if [ "$dialogs" = reader ]; then
    screen_reader_running false
    echo "failed save (zenity, a screen reader running): not said over it when it came up, said on F2"
  else
    echo "failed save ($dialogs): said when it came up and on F2; Quit without saving by its keys"
  fi
done
kill "$wm_pid" 2>/dev/null || true
wait "$wm_pid" 2>/dev/null || true
wm_pid=""

# --- No speech-dispatcher: one line on standard error, and the game plays. ---
(cd "$work/play" && exec env SPEECHD_ADDRESS="unix_socket:$work/none.sock" "$crossword" --speak \
  >"$work/quiet.out" 2>"$work/quiet.err" </dev/null) &
game_pid=$!
window=$(timeout "$MESSAGE_TIMEOUT" xdotool search --sync --onlyvisible --name '^DAVENFOLD Crossword$' | head -n1) ||
  fail "no window without speech-dispatcher: $(cat "$work/quiet.err")"
pictures="$work/quiet-replay"
replay_pictures "$pictures" "" shot:title x shot:board Esc shot:save-prompt n
await_picture quiet-title "$pictures/title.png"
type_keys quiet "$pictures" "x>board" "Escape>save-prompt" "n>final" space
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "without speech-dispatcher the game did not play to its end"
wait "$game_pid" || fail "without speech-dispatcher the game ended with status $?"
game_pid=""
[ "$(wc -l <"$work/quiet.err")" -eq 1 ] || fail "without speech-dispatcher stderr is not one line: $(cat "$work/quiet.err")"
grep -q '^crossword: no speech: ' "$work/quiet.err" || fail "unclear message: $(cat "$work/quiet.err")"
echo "no speech-dispatcher: one line on standard error, the game plays"

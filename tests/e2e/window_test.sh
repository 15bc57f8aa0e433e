#!/usr/bin/env bash
# The window program end to end, in an X server of its own: after each batch of keys typed with
# xdotool, the window's picture, scaled back to the game's size, must equal crossword-replay's
# picture after the same keys, pixel for pixel; the progress file must be the replay's, byte
# for byte; the lock keys must end as the replay says. The pictures are compared at every whole
# scale, after resizes and exposes, on the render path the program picks itself and on the
# renderer path (forced through CROSSWORD_RENDER_PATH, where the X server has OpenGL).
#
#   window_test.sh CROSSWORD CROSSWORD_REPLAY [OUTPUT_DIR]
#
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing). On a failure the pictures
# (window, replay, difference) are left in OUTPUT_DIR.
set -euo pipefail

readonly SKIPPED=77
crossword=$(realpath "$1")
replay=$(realpath "$2")
output=${3:-}

# How long the window may take to show what the replay shows, and to end.
readonly PICTURE_TIMEOUT=20
readonly EXIT_TIMEOUT=10
# How long a run that must end at once may take: it ends in tens of milliseconds, and the limit
# only keeps a run that does not end from being waited for (a sanitizer build on a loaded
# machine is far slower); the time taken is printed.
readonly END_TIMEOUT_NS=5000000000
# The dialogs here are SDL's message box, whose buttons the clicks below find; zenity's dialogs
# are tried in speech_test.sh.
export CROSSWORD_DIALOGS=sdl

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- Without a display server the program says so in one line and ends with status 1. ---
no_display_dir=$(mktemp -d)
set +e
(cd "$no_display_dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$crossword" \
  >"$no_display_dir/out" 2>"$no_display_dir/err" </dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a display the status is $status, not 1"
[ ! -s "$no_display_dir/out" ] || fail "without a display something went to standard output"
[ "$(wc -l <"$no_display_dir/err")" -eq 1 ] || fail "without a display stderr is not one line: $(cat "$no_display_dir/err")"
grep -q '^crossword: cannot open a window (.*x11.*): ' "$no_display_dir/err" ||
  fail "unclear message without a display: $(cat "$no_display_dir/err")"
rm -rf "$no_display_dir"
echo "no display: one line on standard error, status 1"

for tool in Xvfb xdotool xwininfo xset import convert compare identify openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (tools/ensure_packages.sh lists the test packages)"
    exit "$SKIPPED"
  fi
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && running "$game_pid"; then
    kill -TERM "$game_pid" 2>/dev/null || true
    poll_until 3 ended "$game_pid" || true
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  stop_private_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

# --- The X server: a free display number chosen by Xvfb itself, never reset (so that the lock
# states set between the runs stay). ---
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window_pictures.sh"
# Tall enough for the picture at three times its size.
xvfb_screen=1920x1440x24 start_private_display "$work"

lock_state() { # lock_state "Num Lock" -> on/off
  xset q | sed -n "s/.*$1: *\([a-z]*\).*/\1/p"
}

num_lock_is() { [ "$(lock_state "Num Lock")" = "$1" ]; }

set_num_lock() { # set_num_lock on|off
  if ! num_lock_is "$1"; then xdotool key Num_Lock; fi
  wait_until 5 "NumLock does not go $1 on the X server" num_lock_is "$1"
}

json_field() { # json_field FIELD JSON
  sed -n "s/.*\"$1\": \([a-z0-9]*\).*/\1/p" <<<"$2"
}

# One run. A step is "KEYSYM=TOKEN" (xdotool types KEYSYM, the replay gets TOKEN),
# "signal:INT=TOKEN" (the program gets SIGINT), "shot:NAME" (the pictures are compared),
# "size:WIDTHxHEIGHT" (the window is resized) or "expose" (the window is unmapped and mapped
# again, so that X asks it to draw itself anew); the last two are the window's alone. The
# program takes the render path in render_path ("" for its own choice).
#   run_scenario NAME "REPLAY_OPTIONS" STEP...
run_scenario() {
  local name=$1 options=$2
  shift 2
  local steps=("$@") tokens=() step
  for step in "${steps[@]}"; do
    case "$step" in
      shot:*) tokens+=("$step") ;;
      size:* | expose) ;;
      *) tokens+=("${step#*=}") ;;
    esac
  done
  echo "$name:"

  local replay_dir="$work/$name-replay" game_dir="$work/$name-window"
  mkdir -p "$replay_dir" "$game_dir"
  local report
  # shellcheck disable=SC2086  # the options are words
  report=$(cd "$replay_dir" && "$replay" $options --out "$replay_dir" "${tokens[@]}") || true
  [ -n "$report" ] || fail "$name: crossword-replay gave no report"
  local ended exit_status keys_left flags
  ended=$(json_field ended "$report")
  exit_status=$(json_field exitStatus "$report")
  keys_left=$(json_field keysLeft "$report")
  flags=$(json_field keyboardFlags "$report")
  # The replay's game took the tokens before the first one left over; the window gets those.
  local taken=$((${#tokens[@]} - keys_left))

  (cd "$game_dir" && exec env ${render_path:+CROSSWORD_RENDER_PATH=$render_path} "$crossword" --verbose \
    >"$game_dir/stdout" 2>"$game_dir/stderr" </dev/null) &
  game_pid=$!
  window=$(timeout "$PICTURE_TIMEOUT" xdotool search --sync --onlyvisible --name '^DAVENFOLD Crossword$' | head -n1) ||
    fail "$name: no window appeared"
  # Without a window manager the keyboard goes to the window under the pointer.
  xdotool mousemove --window "$window" 20 20
  timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true

  # The line comes once the render path is open, which may be after the window shows.
  wait_until "$PICTURE_TIMEOUT" "$name: the program did not name its render path" has_line "$game_dir/stderr"
  local path_line
  path_line=$(head -n1 "$game_dir/stderr")
  if [ "$render_path" = "renderer" ]; then
    grep -q "an SDL renderer" <<<"$path_line" || fail "$name: not on the renderer path: $path_line"
  fi
  echo "  $path_line"

  local done_tokens=0
  for step in "${steps[@]}"; do
    case "$step" in
      size:*)
        local width=${step#size:}
        xdotool windowsize "$window" "${width%x*}" "${width#*x}"
        continue
        ;;
      expose)
        xdotool windowunmap --sync "$window"
        xdotool windowmap --sync "$window"
        # The unmap took the keyboard's focus away, and without a window manager nothing gives
        # it back (SDL 3 drops keys for a window without it).
        xdotool windowfocus --sync "$window"
        continue
        ;;
    esac
    [ "$done_tokens" -lt "$taken" ] || break
    done_tokens=$((done_tokens + 1))
    case "$step" in
      shot:*) await_picture "$name-${step#shot:}" "$replay_dir/${step#shot:}.png" ;;
      signal:*)
        local signal=${step#signal:}
        kill -"${signal%%=*}" "$game_pid"
        ;;
      *) before_key_step "$step"; xdotool key "${step%%=*}"; after_key_step "$step" ;;
    esac
  done

  if [ "$ended" = "true" ]; then
    await_picture "$name-final" "$replay_dir/final.png"
    # The farewell stays until a key. That the window does not close by itself is seen only
    # over a time, not as an event: a fixed wait by nature.
    sleep 0.3
    running "$game_pid" || fail "$name: the window closed before a key was pressed"
    xdotool key space
  else
    # The replay stopped with the game waiting; the window program is ended by SIGTERM, which
    # must not touch the progress file.
    kill -TERM "$game_pid"
  fi
  local status
  wait_until "$EXIT_TIMEOUT" "$name: the program did not end" ended "$game_pid"
  set +e
  wait "$game_pid"
  status=$?
  set -e
  game_pid=""
  if [ "$ended" = "true" ] && [ "$status" != "$exit_status" ]; then
    fail "$name: exit status $status, the replay's $exit_status ($(cat "$game_dir/stderr"))"
  fi
  echo "  exit status $status"

  if [ -e "$replay_dir/ruzud7.sav" ] || [ -e "$game_dir/ruzud7.sav" ]; then
    cmp "$replay_dir/ruzud7.sav" "$game_dir/ruzud7.sav" || fail "$name: ruzud7.sav differs from the replay's"
    echo "  ruzud7.sav is the replay's, byte for byte"
  else
    echo "  neither run saved a progress file"
  fi
  last_flags=$flags
}

render_path=""
# Hooks around each key, set by a scenario.
before_key_step() { :; }
after_key_step() { :; }

# --- 1. A game played through: title key, letters, arrows, clues, solution, quit with save. ---
set_num_lock off
run_scenario play "" \
  shot:title space=Space shot:board \
  c=c a=a t=t shot:letters \
  Right=Right Down=Down Left=Left Up=Up shot:arrows \
  plus=+ bracketleft=[ shot:clues \
  backslash=\\ shot:solution x=x shot:after-solution \
  Escape=Esc shot:save-prompt Y=Y

# --- 2. NumLock on at the start: the keypad's 8 moves the cursor up during play, and NumLock
# is on again afterwards. ---
set_num_lock on
# During play the real NumLock must be as the game's flag byte has it then.
expected_num_lock_in_play=$(
  dir="$work/numlock-probe"
  mkdir -p "$dir"
  report=$(cd "$dir" && "$replay" --numlock --out "$dir" Space shot:board) || true
  flags=$(json_field keyboardFlags "$report")
  if (((flags & 32) != 0)); then echo on; else echo off; fi
)
before_key_step() {
  if [ "$1" = "KP_Up=KP8" ]; then
    [ "$(lock_state "Num Lock")" = "$expected_num_lock_in_play" ] ||
      fail "numlock: NumLock is $(lock_state "Num Lock") during play, the game's flag byte says $expected_num_lock_in_play"
    num_lock_before_key=$(lock_state "Num Lock")
  fi
}
after_key_step() {
  # KP_Up is the keypad's 8 key at its level without NumLock, so xdotool presses the key alone;
  # asked for KP_8 it would press Num_Lock around it. Make sure it did not.
  if [ "$1" = "KP_Up=KP8" ] && [ "$(lock_state "Num Lock")" != "$num_lock_before_key" ]; then
    fail "numlock: xdotool switched NumLock while pressing the keypad's 8"
  fi
}
run_scenario numlock "--numlock" \
  shot:title space=Space shot:board \
  KP_Up=KP8 shot:keypad-up \
  Escape=Esc shot:save-prompt n=n
before_key_step() { :; }
after_key_step() { :; }
if (((last_flags & 32) != 0)); then expected_after=on; else expected_after=off; fi
[ "$(lock_state "Num Lock")" = "$expected_after" ] ||
  fail "numlock: NumLock is $(lock_state "Num Lock") after the run, the replay's flag byte says $expected_after"
[ "$expected_after" = "on" ] || fail "numlock: the game leaves NumLock off after starting with it on"
echo "  NumLock is on again after the run"

# --- 3. SIGINT during play asks like the close button: the Save prompt appears. ---
set_num_lock off
run_scenario close "" \
  shot:title space=Space shot:board \
  w=w shot:typed \
  signal:INT=Close shot:save-prompt

# --- 4. Every whole scale, a window with borders, an expose; then the renderer path. ---
set_num_lock off
readonly SCALE_STEPS=(
  shot:title size:640x480 shot:title-1x space=Space shot:board-1x
  size:1920x1440 shot:board-3x Right=Right shot:moved-3x
  size:1500x1000 shot:moved-2x-borders expose shot:moved-exposed
  x=x shot:typed-exposed size:1280x960 backslash=\\ shot:solution-2x x=x
  Escape=Esc shot:save-prompt n=n
)
run_scenario scales "" "${SCALE_STEPS[@]}"
if xdpyinfo 2>/dev/null | grep GLX >/dev/null; then
  render_path=renderer
  run_scenario renderer-scales "" "${SCALE_STEPS[@]}"
  run_scenario renderer-play "" \
    shot:title space=Space shot:board c=c a=a t=t Right=Right shot:letters \
    backslash=\\ shot:solution x=x Escape=Esc shot:save-prompt Y=Y
  render_path=""
else
  echo "renderer path: the X server has no OpenGL (GLX), not compared"
fi

# --- 5 to 8 need a window manager: the close button is the window manager's (Alt+F4 in
# openbox), and so is the focus of a dialog. ---
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
start_window_manager "$work"

# Starts the window program in DIR with ARGS and waits for its window.
#   start_game DIR [ENV=VALUE...] -- [ARG...]
start_game() {
  local dir=$1 environment=()
  shift
  while [ "$1" != "--" ]; do environment+=("$1"); shift; done
  shift
  (cd "$dir" && exec env "${environment[@]}" "$crossword" "$@" >"$dir/stdout" 2>"$dir/stderr" </dev/null) &
  game_pid=$!
  await_game_window
}

# Waits for the game's window once it is on its way, and gives it the keyboard. xdotool's
# search ends at the first window that goes while it looks (a dialog just answered), so it is
# asked again until the window is there.
game_window_shown() {
  window=$(xdotool search --onlyvisible --name '^DAVENFOLD Crossword$' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
await_game_window() {
  poll_until "$PICTURE_TIMEOUT" game_window_shown || fail "no window appeared"
  timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || true
}

# Waits for the program to end and checks its exit status.
await_end() { # await_end NAME SECONDS
  local name=$1 status
  wait_until "$2" "$name: the program is still running" ended "$game_pid"
  set +e
  wait "$game_pid"
  status=$?
  set -e
  game_pid=""
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
}

# Waits for a dialog whose title starts with TITLE to be up and to have the keyboard.
await_dialog() { # await_dialog NAME TITLE
  wait_until "$PICTURE_TIMEOUT" "$1: no dialog \"$2\" with the keyboard" dialog_ready "$1" "$2"
}
dialog_ready() { # dialog_ready NAME TITLE
  running "$game_pid" || fail "$1: the program ended instead of showing \"$2\""
  active_window_named "$2"
}

# A progress file with no letter in it, the cursor at the first cell.
blank_progress_file() { { head -c 125 /dev/zero | tr '\0' '\377'; printf '\r\n 1 \r\n'; }; }

# --- 5. The close button at the title page ends the run at once, without a second close; the
# farewell still goes to standard output, as plain text since that is no terminal. ---
echo "close at the title page:"
mkdir -p "$work/title-close"
start_game "$work/title-close" --
start_ns=$(date +%s%N)
xdotool key alt+F4
# The limit keeps a run that does not end from being waited for; the time is printed.
poll_until $((END_TIMEOUT_NS / 1000000000)) ended "$game_pid" ||
  fail "title close: the program is still running 5 s after the close"
echo "  ended $((($(date +%s%N) - start_ns) / 1000000)) ms after the close"
await_end "title close" 1
grep -q "Your Comments Are Welcome" "$work/title-close/stdout" || fail "title close: no farewell on standard output"
if grep -q $'\x1b' "$work/title-close/stdout"; then fail "title close: colour codes on a pipe"; fi
[ ! -e "$work/title-close/ruzud7.sav" ] || fail "title close: a progress file was written"
echo "  the farewell went to standard output as plain text"

# --- 6. A save that fails is told in a dialog; Try again saves once the cause is gone, and
# the window then goes away without waiting at the farewell. ---
echo "failed save:"
dir="$work/failed-save"
mkdir -p "$dir"
blank_progress_file >"$dir/ruzud7.sav"
pictures="$work/failed-save-replay"
replay_pictures "$pictures" "$dir/ruzud7.sav" shot:title Space shot:board q shot:letter Close shot:save-prompt
chmod 444 "$dir/ruzud7.sav"
start_game "$dir" --
await_picture failed-save-title "$pictures/title.png"
type_keys failed-save "$pictures" "space>board" "q>letter" "alt+F4>save-prompt" y
await_dialog "failed save" "Crossword: the game was not saved"
import -window root "$work/failed-save.png" 2>/dev/null || true
grep -q "could not save .*ruzud7.sav: permission denied" "$dir/stderr" || fail "failed save: stderr says $(cat "$dir/stderr")"
echo "  the dialog is up; stderr: $(cat "$dir/stderr")"
running "$game_pid" || fail "failed save: the program ended with the dialog"
chmod 644 "$dir/ruzud7.sav"
xdotool key Return
await_end "failed save" 5
[ "$(head -c 1 "$dir/ruzud7.sav")" = "Q" ] || fail "failed save: Try again did not save the letter"
[ "$(stat -c %a "$dir/ruzud7.sav")" = "644" ] || fail "failed save: the file's permission bits changed"
[ "$(find "$dir" -name '.ruzud7.sav.*' | wc -l)" -eq 0 ] || fail "failed save: a temporary file was left"
echo "  Try again saved it, and the window went away"

# --- 7. SIGTERM and SIGHUP while a dialog is up end the run at once: the dialog goes, the
# progress file stays as it was, NumLock is set back and the farewell goes to standard output. ---
pictures="$work/dialog-replay"
mkdir -p "$pictures"
blank_progress_file >"$pictures/start.sav"
replay_pictures "$pictures" "$pictures/start.sav" shot:title Space shot:board q shot:letter Esc shot:save-prompt
for signal in TERM HUP; do
  echo "SIG$signal at a dialog:"
  dir="$work/dialog-$signal"
  mkdir -p "$dir"
  blank_progress_file >"$dir/ruzud7.sav"
  chmod 444 "$dir/ruzud7.sav"
  cp -p "$dir/ruzud7.sav" "$work/dialog-$signal.before"
  set_num_lock on
  start_game "$dir" --
  await_picture "dialog-$signal-title" "$pictures/title.png"
  type_keys "dialog-$signal" "$pictures" "space>board" "q>letter"
  [ "$(lock_state "Num Lock")" = "off" ] || fail "SIG$signal at a dialog: NumLock is not off during play"
  type_keys "dialog-$signal" "$pictures" "Escape>save-prompt" y
  await_dialog "SIG$signal at a dialog" "Crossword: the game was not saved"
  start_ns=$(date +%s%N)
  kill -"$signal" "$game_pid"
  poll_until $((END_TIMEOUT_NS / 1000000000)) ended "$game_pid" ||
    fail "SIG$signal at a dialog: the program is still running 5 s after the signal"
  echo "  ended $((($(date +%s%N) - start_ns) / 1000000)) ms after the signal"
  await_end "SIG$signal at a dialog" 1
  on_screen "Crossword: " && fail "SIG$signal at a dialog: the dialog is still on the screen"
  cmp -s "$dir/ruzud7.sav" "$work/dialog-$signal.before" || fail "SIG$signal at a dialog: the progress file changed"
  [ "$(stat -c %a "$dir/ruzud7.sav")" = "444" ] || fail "SIG$signal at a dialog: the file's permission bits changed"
  [ "$(find "$dir" -name '.ruzud7.sav.*' | wc -l)" -eq 0 ] || fail "SIG$signal at a dialog: a temporary file was left"
  [ "$(lock_state "Num Lock")" = "on" ] || fail "SIG$signal at a dialog: NumLock was not set back on"
  grep -q "Your Comments Are Welcome" "$dir/stdout" || fail "SIG$signal at a dialog: no farewell on standard output"
  [ "$(head -c 1 "$dir/ruzud7.sav.unsaved")" = "Q" ] || fail "SIG$signal at a dialog: the letter is not kept"
  echo "  the dialog went, the file is as it was, the letter is kept and NumLock is on again"
done

# --- 8. Started as the menu starts it, the game keeps its progress in the data folder, and
# the file an earlier version left in the home folder moves there once. ---
echo "menu launch:"
home="$work/home"
elsewhere="$work/elsewhere"
mkdir -p "$home" "$elsewhere"
{ printf 'CAT'; head -c 122 /dev/zero | tr '\0' '\377'; printf '\r\n 1 \r\n'; } >"$home/ruzud7.sav"
pictures="$work/menu-replay"
replay_pictures "$pictures" "$home/ruzud7.sav" shot:title Space shot:prompt C shot:board x shot:typed Close shot:save-prompt
start_game "$elsewhere" -u XDG_DATA_HOME HOME="$home" -- --user-data
data="$home/.local/share/crossword"
await_picture menu-title "$pictures/title.png"
type_keys menu "$pictures" "space>prompt" "c>board" "x>typed" "alt+F4>save-prompt" y
await_end "menu launch" 5
[ ! -e "$home/ruzud7.sav" ] || fail "menu launch: the old file is still in the home folder"
[ "$(head -c 3 "$data/ruzud7.sav")" = "XAT" ] || fail "menu launch: the data folder's file is not the moved game, played on"
[ "$(stat -c %a "$data")" = "700" ] || fail "menu launch: the data folder is not private"
[ -z "$(find "$elsewhere" -mindepth 1 -maxdepth 1 ! -name 'std*')" ] || fail "menu launch: something was left in the current folder"
echo "  the old game moved to $data, was offered, played on and saved there"

# --- 9. Letters typed after the last save are kept beside the progress file when the run ends
# without the player's answer, and offered at the next start. ---
# The progress file crossword-replay saves after Space, KEYS, Esc and Y: what the copy must hold.
replay_save() { # replay_save NAME KEY...
  local dir="$work/$1-expected"
  shift
  mkdir -p "$dir"
  (cd "$dir" && "$replay" --out "$dir" Space "$@" Esc Y >/dev/null)
  echo "$dir/ruzud7.sav"
}
# The pictures of a fresh game typed at with q Right w, then left with Esc and Y or N.
typed="$work/typed-replay"
replay_pictures "$typed" "" shot:title Space shot:board q Right w shot:typed Esc shot:save-prompt Y
replay_pictures "$typed-n" "" shot:title Space shot:board q Right w shot:typed Esc shot:save-prompt n
# Types q Right w into a fresh game in DIR, past the title page, and waits until they show.
start_and_type() { # start_and_type NAME DIR
  mkdir -p "$2"
  start_game "$2" --
  await_picture "$1-title" "$typed/title.png"
  type_keys "$1" "$typed" "space>board" q Right "w>typed"
}
# The copy that a run leaves in DIR equals EXPECTED; the progress file was not written.
expect_copy() { # expect_copy NAME DIR EXPECTED
  [ -e "$2/ruzud7.sav.unsaved" ] || fail "$1: no copy of the letters was kept"
  cmp -s "$2/ruzud7.sav.unsaved" "$3" || fail "$1: the copy does not hold the letters typed"
  [ ! -e "$2/ruzud7.sav" ] || fail "$1: the progress file was written"
  [ "$(find "$2" -name '.ruzud7.sav*' | wc -l)" -eq 0 ] || fail "$1: a temporary file was left"
}
# The copy is written about 2 s after the last change, as one rename; these wait for it.
copy_written() { [ -e "$1/ruzud7.sav.unsaved" ]; }
copy_holds() { cmp -s "$1/ruzud7.sav.unsaved" "$2"; }
expected_q=$(replay_save typed-q q Right w)
for signal in TERM HUP; do
  echo "SIG$signal with letters typed:"
  dir="$work/copy-$signal"
  start_and_type "copy-$signal" "$dir"
  kill -"$signal" "$game_pid"
  await_end "SIG$signal with letters typed" 5
  expect_copy "SIG$signal with letters typed" "$dir" "$expected_q"
  echo "  the copy holds the letters, at once"
done

echo "kill -9 after the pause:"
dir="$work/copy-kill"
start_and_type copy-kill "$dir"
# Nothing ends the run gently: the copy must be on the disk before the kill.
wait_until "$PICTURE_TIMEOUT" "kill -9: the copy of the letters was not written after the pause" copy_holds "$dir" "$expected_q"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
expect_copy "kill -9" "$dir" "$expected_q"
echo "  the copy holds the letters"

for answer in y n; do
  echo "Esc and $answer with a copy:"
  dir="$work/copy-answer-$answer"
  start_and_type "copy-answer-$answer" "$dir"
  wait_until "$PICTURE_TIMEOUT" "Esc and $answer: no copy after the pause" copy_written "$dir"
  pictures=$typed
  [ "$answer" = y ] || pictures="$typed-n"
  type_keys "copy-answer-$answer" "$pictures" "Escape>save-prompt" "$answer>final" space
  await_end "Esc and $answer" 5
  [ ! -e "$dir/ruzud7.sav.unsaved" ] || fail "Esc and $answer: the copy is still there"
  if [ "$answer" = y ]; then
    cmp -s "$dir/ruzud7.sav" "$expected_q" || fail "Esc and y: the letters were not saved"
  else
    [ ! -e "$dir/ruzud7.sav" ] || fail "Esc and n: a progress file was written"
  fi
  echo "  the copy is gone"
done

# At the next start the copy is offered. Restore puts its board up as a Continue of it would;
# Discard keeps the saved game as it was. Enter presses Restore; Discard is clicked.
expected_restored=$(replay_save restored c a t Down d o g)
click_second_button() { # click_second_button DIALOG_TITLE
  local dialog WIDTH HEIGHT
  dialog=$(window_named "$1")
  [ -n "$dialog" ] || fail "no dialog \"$1\" to click"
  # Sets WINDOW, X, Y, SCREEN, WIDTH and HEIGHT.
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  # Two buttons of one width side by side in the middle of the bottom row: the second starts a
  # few pixels right of the middle.
  xdotool mousemove --window "$dialog" $((WIDTH / 2 + 40)) $((HEIGHT - 38)) click 1
}
for answer in Restore Discard; do
  echo "$answer at the next start:"
  dir="$work/offer-$answer"
  mkdir -p "$dir"
  cp "$expected_q" "$dir/ruzud7.sav"
  cp "$expected_restored" "$dir/ruzud7.sav.unsaved"
  # What the board shows: the copy continued, or the saved game continued.
  expected_dir="$work/offer-$answer-replay"
  if [ "$answer" = Restore ]; then
    replay_pictures "$expected_dir" "$expected_restored" shot:title Space shot:prompt C shot:board Esc shot:save-prompt Y
  else
    replay_pictures "$expected_dir" "$expected_q" shot:title Space shot:prompt C shot:board
  fi
  (cd "$dir" && exec "$crossword" >"$dir/stdout" 2>"$dir/stderr" </dev/null) &
  game_pid=$!
  await_dialog "$answer" "Crossword: restore the letters not saved?"
  if [ "$answer" = Restore ]; then xdotool key Return; else click_second_button "Crossword: restore"; fi
  await_game_window
  await_picture "offer-$answer-title" "$expected_dir/title.png"
  if [ "$answer" = Restore ]; then
    type_keys "offer-$answer" "$expected_dir" "space>board"
  else
    type_keys "offer-$answer" "$expected_dir" "space>prompt" "c>board"
  fi
  if [ "$answer" = Restore ]; then
    [ -e "$dir/ruzud7.sav.unsaved" ] || fail "Restore: the copy went before the letters were saved"
    cmp -s "$dir/ruzud7.sav" "$expected_q" || fail "Restore: the progress file changed before a Y"
    type_keys offer-Restore "$expected_dir" "Escape>save-prompt" "y>final" space
    await_end "Restore" 5
    cmp -s "$dir/ruzud7.sav" "$expected_restored" || fail "Restore: Y did not save the restored letters"
  else
    kill -TERM "$game_pid"
    await_end "Discard" 5
    cmp -s "$dir/ruzud7.sav" "$expected_q" || fail "Discard: the progress file changed"
  fi
  [ ! -e "$dir/ruzud7.sav.unsaved" ] || fail "$answer: the copy is still there"
  echo "  the board is the one $answer gives, and the copy is gone"
done

echo "a damaged copy:"
dir="$work/copy-damaged"
mkdir -p "$dir"
cp "$expected_q" "$dir/ruzud7.sav"
# No letters to read: only told, and kept aside.
printf '\001%.0s' {1..125} >"$dir/ruzud7.sav.unsaved"
cp "$dir/ruzud7.sav.unsaved" "$work/copy-damaged-bytes"
replay_pictures "$work/copy-damaged-replay" "$expected_q" shot:title
(cd "$dir" && exec "$crossword" >"$dir/stdout" 2>"$dir/stderr" </dev/null) &
game_pid=$!
await_dialog "damaged copy" "Crossword: the letters kept are damaged"
xdotool key Return
await_game_window
await_picture damaged-copy-title "$work/copy-damaged-replay/title.png"
kill -TERM "$game_pid"
await_end "damaged copy" 5
grep -q "ruzud7.sav.unsaved are damaged; the file is kept as ruzud7.sav.unsaved-damaged-" "$dir/stderr" ||
  fail "damaged copy: stderr says $(cat "$dir/stderr")"
[ ! -e "$dir/ruzud7.sav.unsaved" ] || fail "damaged copy: it is still under its name"
aside=("$dir"/ruzud7.sav.unsaved-damaged-*)
if [ "${#aside[@]}" -ne 1 ] || ! cmp -s "${aside[0]}" "$work/copy-damaged-bytes"; then
  fail "damaged copy: not kept aside as it was (${aside[*]})"
fi
cmp -s "$dir/ruzud7.sav" "$expected_q" || fail "damaged copy: the progress file changed"
echo "  it was told and kept aside as it was; the progress file is as it was"

echo "PASS"

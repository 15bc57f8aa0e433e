#!/usr/bin/env bash
# One game per progress file, end to end, with real windows in an X server of its own under a
# window manager: a second start hands over to the running game, a running game's recovery copy
# is never offered to another, a file changed underneath is kept, no dialog outlives a game
# killed hard, simultaneous menu starts move the old file once, links are saved through, and a
# signal at the very start ends the run as one at the title page does.
#
#   one_game_test.sh CROSSWORD CROSSWORD_REPLAY
#
# Exit status: 0 passed, 1 failed, 77 skipped (a tool is missing).
set -euo pipefail

readonly SKIPPED=77
crossword=$(realpath "$1")
replay=$(realpath "$2")

# Hang guards: what is awaited comes in well under a second on an idle machine.
readonly WINDOW_TIMEOUT=20
readonly PICTURE_TIMEOUT=20
readonly END_TIMEOUT=10
readonly COPY_TIMEOUT=10
readonly TITLE='^DAVENFOLD Crossword$'
# Rounds of simultaneous menu starts, and starts in each.
readonly MENU_ROUNDS=${CROSSWORD_MENU_ROUNDS:-20}
readonly MENU_STARTS=10

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in Xvfb xdotool xwininfo xprop openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (tools/ensure_packages.sh lists the test packages)"
    exit "$SKIPPED"
  fi
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  stop_private_xvfb
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/window_pictures.sh"
# Room for the window at twice the picture's size, where the farewell's text screen scales back
# to the replay's picture exactly (at 640x480 its 400 rows are drawn smoothed into 480).
xvfb_screen=1920x1440x24 start_private_display "$work"
unset XDG_DATA_HOME
# SDL's message box, whose keys the test knows; the dialogs' processes are checked with zenity's
# too, where it is installed.
export CROSSWORD_DIALOGS=sdl

# Starts the game in DIR (ENV=VALUE... before "--", arguments after); sets `pid`.
start() { # start DIR [ENV=VALUE...] -- [ARG...]
  local dir=$1 environment=()
  shift
  while [ "$1" != "--" ]; do environment+=("$1"); shift; done
  shift
  mkdir -p "$dir"
  (cd "$dir" && exec env "${environment[@]}" "$crossword" "$@" >"$dir/stdout" 2>"$dir/stderr" </dev/null) &
  pid=$!
  started+=("$pid")
}

# The game window of PID, once it shows; sets `window`, and `game_pid` for the pictures' waits.
await_window() { # await_window NAME PID
  window=""
  game_pid=$2
  wait_until "$WINDOW_TIMEOUT" "$1: no window appeared" window_shown "$1" "$2"
  timeout 5 xdotool windowactivate --sync "$window" 2>/dev/null || true
}
window_shown() { # window_shown NAME PID
  running "$2" || fail "$1: the game ended instead of showing its window ($(cat "$work"/*/stderr 2>/dev/null | tail -n 3))"
  window=$(xdotool search --onlyvisible --pid "$2" --name "$TITLE" 2>/dev/null | head -n1) || true
  [ -n "$window" ]
}

# Waits for PID to end and checks its exit status.
await_end() { # await_end NAME PID [STATUS]
  local status
  wait_until "$END_TIMEOUT" "$1: the program is still running" ended "$2"
  set +e
  wait "$2"
  status=$?
  set -e
  [ "$status" -eq "${3:-0}" ] || fail "$1: exit status $status, not ${3:-0}"
}

# Waits for a dialog whose title starts with TITLE; under a window manager, until it also has
# the keyboard, so that a key typed next reaches it.
await_dialog() { # await_dialog NAME TITLE PID
  poll_until "$WINDOW_TIMEOUT" dialog_up "$1" "$2" "$3" ||
    fail "$1: no dialog \"$2\" ($(xwininfo -root -tree | grep -o "\"Crossword[^\"]*\"" | head -n 3))"
}
dialog_up() { # dialog_up NAME TITLE PID
  running "$3" || fail "$1: the program ended instead of showing \"$2\""
  if [ -n "$wm_pid" ]; then active_window_named "$2"; else on_screen "$2"; fi
}

await_file() { # await_file NAME PATH
  wait_until "$COPY_TIMEOUT" "$1: no $2" test -e "$2"
}

game_windows() { xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | wc -l; }
not_on_screen() { ! on_screen "$1"; }
# Whether no more than one of PIDs runs.
at_most_one_runs() { # at_most_one_runs PID...
  local p alive=0
  for p in "$@"; do running "$p" && alive=$((alive + 1)); done
  [ "$alive" -le 1 ]
}

# Every process below PID, from the kernel's parent links.
descendants() { # descendants PID
  local child
  # shellcheck disable=SC2013  # the kernel's list is numbers separated by spaces
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    echo "$child"
    descendants "$child"
  done
}

# The progress file crossword-replay writes for KEYS typed after the title key, with Esc and Y;
# FROM is a progress file to start from (or "").
replay_save() { # replay_save NAME FROM KEY...
  local dir="$work/expected-$1" from=$2
  shift 2
  mkdir -p "$dir"
  [ -z "$from" ] || cp "$from" "$dir/ruzud7.sav"
  (cd "$dir" && "$replay" --out "$dir" Space "$@" Esc Y >/dev/null)
  echo "$dir/ruzud7.sav"
}

expected_qw=$(replay_save qw "" q Right w)
expected_cat=$(replay_save cat "" c a t)
expected_dog=$(replay_save dog "" d o g)

# The replay's pictures of what the cases type, each key awaited in its picture: a fresh game
# (q Right w, q and the Save prompt, or q w); the game of expected_qw continued and saved; the game of
# expected_cat continued, typed at with x or q and saved.
fresh="$work/pictures-fresh"
replay_pictures "$fresh" "" shot:title Space shot:board q shot:q Right w shot:qw
replay_pictures "$fresh-save" "" shot:title Space shot:board q shot:q Esc shot:save-prompt
replay_pictures "$work/pictures-blocked" "" shot:title Space shot:board q shot:q w shot:w
replay_pictures "$work/pictures-qw" "$expected_qw" shot:title Space shot:prompt C shot:board Esc shot:save-prompt Y
replay_pictures "$work/pictures-cat" "$expected_cat" shot:title Space shot:prompt C shot:board x shot:x Esc shot:save-prompt Y
replay_pictures "$work/pictures-cat-q" "$expected_cat" shot:title Space shot:prompt C shot:board q shot:q Esc shot:save-prompt
# Waits for the title page of the game in `window`.
await_title() { # await_title NAME
  await_picture "$1-title" "$fresh/title.png"
}

# --- Without a window manager nothing raises a window: the second start says in a dialog that
# the game is already open, and ends with status 0 once it is answered. ---
echo "a second start without a window manager:"
dir="$work/no-wm"
start "$dir" --
first=$pid
await_window "first" "$first"
start "$dir" --
second=$pid
await_dialog "second start" "Crossword: the game is already open" "$second"
tree=$(xwininfo -root -tree)
dialog=$(awk '/"Crossword: the game is already open"/ {print $1; exit}' <<<"$tree")
# Without a window manager the focus is given by hand.
xdotool mousemove --window "$dialog" 20 20
timeout 5 xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Return
await_end "second start" "$second" 0
[ "$(game_windows)" -eq 1 ] || fail "second start without a window manager: $(game_windows) game windows"
running "$first" || fail "the first game ended"
kill -TERM "$first"
await_end "first" "$first" 0
echo "  told in one dialog, then ended with status 0; the first game played on"

# --- The dialog goes when the game it points to ends, and a lock file that cannot be used
# (a folder at its name) still keeps the second start out. ---
echo "a second start whose first game ends, the lock file a folder:"
dir="$work/no-wm-folder-lock"
mkdir -p "$dir/ruzud7.sav.lock"
start "$dir" --
first=$pid
await_window "first" "$first"
grep -q "a lock in the runtime folder keeps a second start out" "$dir/stderr" ||
  fail "folder lock: stderr says $(cat "$dir/stderr")"
start "$dir" --
second=$pid
await_dialog "second start" "Crossword: the game is already open" "$second"
[ "$(game_windows)" -eq 1 ] || fail "folder lock: $(game_windows) game windows"
kill -TERM "$first"
await_end "first" "$first" 0
await_end "second start, its game ended" "$second" 0
[ -d "$dir/ruzud7.sav.lock" ] || fail "folder lock: the folder at the lock's name is gone"
echo "  one game; the dialog went with the first game"

start_window_manager "$work"

# --- A second start on the same folder hands over to the first and plays nothing; replay
# refuses beside it; the first's live copy is offered by no other start and outlives a kill -9. ---
echo "two windows on one folder:"
dir="$work/two"
start "$dir" --
first=$pid
await_window "first" "$first"
first_window=$window
await_title two
type_keys two "$fresh" "space>board" q Right "w>qw"
await_file "first's copy" "$dir/ruzud7.sav.unsaved"
cmp -s "$dir/ruzud7.sav.unsaved" "$expected_qw" || fail "the first's copy does not hold its letters"
cp "$dir/ruzud7.sav.unsaved" "$work/two-copy.before"
# Out of sight, so that the second start has something to bring back.
xdotool windowminimize --sync "$first_window"
start_ns=$(date +%s%N)
start "$dir" --
second=$pid
await_end "second start" "$second" 0
echo "  the second start ended with status 0 after $((($(date +%s%N) - start_ns) / 1000000)) ms"
grep -q "already open" "$dir/stderr" || fail "second start: stderr says $(cat "$dir/stderr")"
[ "$(game_windows)" -eq 1 ] || fail "second start: $(game_windows) game windows"
first_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$first_window" ]; }
wait_until "$WINDOW_TIMEOUT" "second start: the active window is $(xdotool getactivewindow 2>/dev/null), not the first game's $first_window" first_active
echo "  one game window, the first, which is the active window again"
set +e
(cd "$dir" && "$replay" --out "$work/two-replay" Space x Esc Y >/dev/null 2>"$work/two-replay.err")
status=$?
set -e
[ "$status" -eq 1 ] || fail "replay beside the window: status $status, not 1"
grep -q "a game in a window is running on ruzud7.sav" "$work/two-replay.err" ||
  fail "replay beside the window: stderr says $(cat "$work/two-replay.err")"
echo "  crossword-replay refused with status 1: $(cat "$work/two-replay.err")"
cmp -s "$dir/ruzud7.sav.unsaved" "$work/two-copy.before" || fail "the first's copy changed"
[ ! -e "$dir/ruzud7.sav" ] || fail "a progress file was written"
kill -KILL "$first"
wait "$first" 2>/dev/null || true
cmp -s "$dir/ruzud7.sav.unsaved" "$expected_qw" || fail "after kill -9 the copy does not hold the first's letters"
start "$dir" --
third=$pid
await_dialog "the next start ($dir/stderr)" "Crossword: restore the letters not saved?" "$third"
xdotool key Return
await_window "the next start" "$third"
await_title next
type_keys next "$work/pictures-qw" "space>board" "Escape>save-prompt" "y>final" space
await_end "the next start" "$third" 0
cmp -s "$dir/ruzud7.sav" "$expected_qw" || fail "Restore did not give the first's letters exactly"
[ ! -e "$dir/ruzud7.sav.unsaved" ] || fail "the copy is still there after the save"
echo "  after kill -9 the next start offered the first's letters; Restore and Y saved them exactly"

# --- The progress file changed under a running game: Y asks, Enter keeps both. ---
echo "a file changed underneath:"
dir="$work/changed"
mkdir -p "$dir"
cp "$expected_cat" "$dir/ruzud7.sav"
expected_mine=$(replay_save changed-mine "$expected_cat" C x)
start "$dir" --
game=$pid
await_window "changed" "$game"
await_title changed
type_keys changed "$work/pictures-cat" "space>prompt" "c>board" "x>x"
# Another game saves meanwhile, as a save does: a new file renamed into place.
cp "$expected_dog" "$dir/.other.tmp"
mv "$dir/.other.tmp" "$dir/ruzud7.sav"
type_keys changed "$work/pictures-cat" "Escape>save-prompt" y
await_dialog "changed" "Crossword: the saved game was changed" "$game"
grep -q "was changed by another program" "$dir/stderr" && fail "changed: told as not saved before an answer"
xdotool key Return
await_window "changed" "$game"
xdotool key space
await_end "changed" "$game" 0
cmp -s "$dir/ruzud7.sav" "$expected_mine" || fail "changed: this game's letters were not saved"
mapfile -t asides < <(find "$dir" -name 'ruzud7-changed-*.sav')
[ "${#asides[@]}" -eq 1 ] || fail "changed: ${#asides[@]} files kept aside"
cmp -s "${asides[0]}" "$expected_dog" || fail "changed: the other game's file was not kept as it was"
echo "  both kept: ruzud7.sav has this game's letters, $(basename "${asides[0]}") the other's"

# --- kill -9 of the game at each kind of dialog: no process of it and no window stays. ---
# Brings a game in DIR to the dialog KIND, with PID in `pid`.
to_dialog() { # to_dialog KIND DIR
  local kind=$1 dir=$2
  mkdir -p "$dir"
  case "$kind" in
    restore) cp "$expected_qw" "$dir/ruzud7.sav.unsaved" ;;
    unreadable | replace) mkdir -p "$dir/ruzud7.sav" ;;
    failed-save) cp "$expected_cat" "$dir/ruzud7.sav" && chmod 444 "$dir/ruzud7.sav" ;;
    changed) cp "$expected_cat" "$dir/ruzud7.sav" ;;
    damaged-kept) mkdir -p "$dir/ruzud7.sav.unsaved" ;;
  esac
  start "$dir" --
  case "$kind" in
    restore) await_dialog "$kind" "Crossword: restore the letters not saved?" "$pid" ;;
    unreadable)
      await_window "$kind" "$pid"
      await_title "$kind"
      xdotool key space
      await_dialog "$kind" "Crossword: the saved game cannot be read" "$pid"
      ;;
    damaged-kept) await_dialog "$kind" "Crossword: the letters kept are damaged" "$pid" ;;
    replace)
      await_window "$kind" "$pid"
      await_title "$kind"
      xdotool key space
      await_dialog "$kind" "Crossword: the saved game cannot be read" "$pid"
      xdotool key Return
      await_window "$kind" "$pid"
      await_picture "$kind-board" "$fresh-save/board.png"
      type_keys "$kind" "$fresh-save" "q>q" "Escape>save-prompt" y
      await_dialog "$kind" "Crossword: replace the saved game?" "$pid"
      ;;
    failed-save)
      await_window "$kind" "$pid"
      await_title "$kind"
      type_keys "$kind" "$work/pictures-cat-q" "space>prompt" "c>board" "q>q" "Escape>save-prompt" y
      await_dialog "$kind" "Crossword: the game was not saved" "$pid"
      ;;
    changed)
      await_window "$kind" "$pid"
      await_title "$kind"
      type_keys "$kind" "$work/pictures-cat-q" "space>prompt" "c>board" "q>q"
      cp "$expected_dog" "$dir/ruzud7.sav"
      type_keys "$kind" "$work/pictures-cat-q" "Escape>save-prompt" y
      await_dialog "$kind" "Crossword: the saved game was changed" "$pid"
      ;;
  esac
}
dialog_programs=(sdl)
command -v zenity >/dev/null && dialog_programs+=(zenity)
for dialogs in "${dialog_programs[@]}"; do
for kind in restore unreadable damaged-kept replace failed-save changed; do
  CROSSWORD_DIALOGS=$dialogs to_dialog "$kind" "$work/kill-$dialogs-$kind"
  mapfile -t tree < <(descendants "$pid")
  [ "${#tree[@]}" -ge 1 ] || fail "kill -9 at $kind: no process shows the dialog"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  for child in "${tree[@]}"; do
    wait_until "$END_TIMEOUT" "kill -9 at $kind: process $child of the game is still running" ended "$child"
  done
  wait_until "$END_TIMEOUT" "kill -9 at $kind: the dialog is still on the screen" not_on_screen "Crossword: "
  [ "$(game_windows)" -eq 0 ] || fail "kill -9 at $kind: a game window is still on the screen"
  echo "  kill -9 at the $kind dialog ($dialogs): its ${#tree[@]} process(es) and the dialog went with the game"
done
done

# --- A damaged copy that cannot be moved aside is not said to be, and a copy that cannot be
# written is told once. ---
echo "a folder in the way of the copy:"
dir="$work/copy-blocked"
mkdir -p "$dir/ruzud7.sav.unsaved"
start "$dir" --
game=$pid
await_dialog "copy blocked" "Crossword: the letters kept are damaged" "$game"
grep -q "damaged and could not be moved aside" "$dir/stderr" || fail "copy blocked: stderr says $(cat "$dir/stderr")"
grep -q "kept as" "$dir/stderr" && fail "copy blocked: told as moved aside"
xdotool key Return
await_window "copy blocked" "$game"
await_title "copy-blocked"
type_keys copy-blocked "$work/pictures-blocked" "space>board" "q>q"
await_dialog "copy blocked" "Crossword: the letters typed are not kept" "$game"
xdotool key Return
await_window "copy blocked" "$game"
# That the copy's next try, 2 s after the next change, is not told again is the core's, tested
# on a clock the test moves on (RecoveryCopyTest.AFailedWriteIsNotToldAgainWhenTheTimerComesRound).
type_keys copy-blocked "$work/pictures-blocked" "w>w"
kill -TERM "$game"
await_end "copy blocked" "$game" 0
[ "$(grep -c "could not keep the unsaved letters" "$dir/stderr")" -eq 1 ] || fail "copy blocked: stderr: $(cat "$dir/stderr")"
echo "  told once in a dialog: $(grep "could not keep" "$dir/stderr")"

# --- Simultaneous starts from the menu move the old file and its copy once. ---
echo "$MENU_ROUNDS rounds of $MENU_STARTS simultaneous menu starts:"
start_ns=$(date +%s%N)
for round in $(seq "$MENU_ROUNDS"); do
  home="$work/menu-$round"
  data="$home/.local/share/crossword"
  mkdir -p "$home"
  cp "$expected_cat" "$home/ruzud7.sav"
  cp "$expected_qw" "$home/ruzud7.sav.unsaved"
  pids=()
  for n in $(seq "$MENU_STARTS"); do
    start "$home/run-$n" HOME="$home" -- --user-data
    pids+=("$pid")
  done
  # All but one hand over; the one that plays asks about the copy it moved.
  poll_until "$WINDOW_TIMEOUT" at_most_one_runs "${pids[@]}" || true
  player=""
  for p in "${pids[@]}"; do
    if running "$p"; then
      [ -z "$player" ] || fail "round $round: more than one start plays"
      player=$p
    else
      await_end "round $round: a second start" "$p" 0
    fi
  done
  [ -n "$player" ] || fail "round $round: no start plays ($(cat "$home"/run-*/stderr))"
  await_dialog "round $round" "Crossword: restore the letters not saved?" "$player"
  [ "$(game_windows)" -le 1 ] || fail "round $round: $(game_windows) game windows"
  kill -TERM "$player"
  await_end "round $round: the game" "$player" 0
  if [ -e "$home/ruzud7.sav" ] || [ -e "$home/ruzud7.sav.unsaved" ]; then fail "round $round: a file is left at home"; fi
  cmp -s "$data/ruzud7.sav" "$expected_cat" || fail "round $round: the data folder's file is not the old game"
  cmp -s "$data/ruzud7.sav.unsaved" "$expected_qw" || fail "round $round: the copy did not move with it"
  [ "$(find "$home" -name 'ruzud7*' | wc -l)" -eq 3 ] || fail "round $round: $(find "$home" -name 'ruzud7*')"
  [ "$(cat "$home"/run-*/stderr | grep -c "moved")" -eq 2 ] || fail "round $round: $(cat "$home"/run-*/stderr)"
  if grep -q "cannot move" "$home"/run-*/stderr; then fail "round $round: $(grep -h "cannot move" "$home"/run-*/stderr)"; fi
done
echo "  each round: moved once, one game, the rest handed over ($((($(date +%s%N) - start_ns) / 1000000)) ms in all)"

# --- A linked progress file is saved through to its target; a target whose folder cannot be
# written is a failed save. ---
echo "a symbolic link:"
dir="$work/link"
mkdir -p "$dir" "$work/synced"
cp "$expected_cat" "$work/synced/ruzud7.sav"
ln -s ../synced/ruzud7.sav "$dir/ruzud7.sav"
start "$dir" --
game=$pid
await_window "link" "$game"
await_title link
type_keys link "$work/pictures-cat" "space>prompt" "c>board" "x>x" "Escape>save-prompt" "y>final" space
await_end "link" "$game" 0
if [ ! -L "$dir/ruzud7.sav" ] || [ "$(readlink "$dir/ruzud7.sav")" != "../synced/ruzud7.sav" ]; then
  fail "link: the link was not kept"
fi
cmp -s "$work/synced/ruzud7.sav" "$expected_mine" || fail "link: the target does not hold the save"
[ "$(ls -A "$work/synced")" = "ruzud7.sav" ] || fail "link: something was left beside the target: $(ls -A "$work/synced")"
echo "  saved through the link; the link stays"
dir="$work/link-unwritable"
mkdir -p "$dir"
if [ "$(id -u)" -eq 0 ]; then
  # Root writes any folder but /sys's.
  ln -s /sys/ruzud7.sav "$dir/ruzud7.sav"
else
  mkdir -p "$work/locked"
  chmod 555 "$work/locked"
  ln -s "$work/locked/ruzud7.sav" "$dir/ruzud7.sav"
fi
start "$dir" --
game=$pid
await_window "link unwritable" "$game"
await_title link-unwritable
xdotool key space
await_dialog "link unwritable" "Crossword: the saved game cannot be read" "$game"
xdotool key Return
await_window "link unwritable" "$game"
await_picture link-unwritable-board "$fresh-save/board.png"
type_keys link-unwritable "$fresh-save" "q>q" "Escape>save-prompt" y
await_dialog "link unwritable" "Crossword: replace the saved game?" "$game"
xdotool key Return
await_dialog "link unwritable" "Crossword: the game was not saved" "$game"
grep -q "could not save .*ruzud7.sav: permission denied" "$dir/stderr" || fail "link unwritable: stderr says $(cat "$dir/stderr")"
kill -TERM "$game"
await_end "link unwritable" "$game" 0
[ -L "$dir/ruzud7.sav" ] || fail "link unwritable: the link was replaced"
echo "  told as a failed save; the link stays"

# --- A SIGTERM from the first moment of main ends the run as at the title page. ---
echo "SIGTERM at the start:"
blocked() { # blocked PID: whether PID runs the game and blocks SIGTERM
  [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$crossword" ] || return 1
  local mask
  mask=$(sed -n 's/^SigBlk:\t*//p' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (((0x$mask & 0x4000) != 0))
}
for n in $(seq 20); do
  dir="$work/early-$n"
  start "$dir" --
  game=$pid
  deadline=$((SECONDS + END_TIMEOUT))
  until blocked "$game" || [ "$SECONDS" -ge "$deadline" ]; do :; done
  blocked "$game" || fail "early SIGTERM: the game never blocked SIGTERM"
  kill -TERM "$game"
  await_end "early SIGTERM $n" "$game" 0
  grep -q "Your Comments Are Welcome" "$dir/stdout" || fail "early SIGTERM $n: no farewell"
done
echo "  20 runs: each ended with status 0 and its farewell"

# --- What killed writes left beside the file is removed at the next start. ---
echo "left temporaries:"
dir="$work/left"
mkdir -p "$dir"
touch "$dir/.ruzud7.sav.4242.1a2b.0.tmp" "$dir/.ruzud7.sav.unsaved.4242.1a2b.1.tmp"
start "$dir" --
game=$pid
await_window "left" "$game"
[ -z "$(find "$dir" -name '.ruzud7.sav*')" ] || fail "left temporaries: $(find "$dir" -name '.ruzud7.sav*')"
kill -TERM "$game"
await_end "left" "$game" 0
echo "  removed"

echo "PASS"

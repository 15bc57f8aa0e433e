#!/usr/bin/env bash
# The page with a real screen reader: Orca and Firefox ESR in an X server of their own, on a
# D-Bus session of their own with the accessibility bus, Orca speaking to a private
# speech-dispatcher that logs every message. In Orca's default mode, with nothing switched,
# the title page's words are heard once; after each key that reaches the game, Orca says
# crossword-replay's words for the same keys. The player is never left in Orca's browse mode:
# Right and a letter reach the game right after the load when three Tabs went to the buttons
# and Escape came back, after the browser's leave-page dialog was answered Stay, and after the
# page's own question (the letters kept over a reload) was answered. The test's Orca runs
# beside any other Orca of the user, which it neither replaces nor stops: a stand-in for the
# player's own runs through the test and must still run at its end.
#
#   orca_test.sh PAGE CROSSWORD_REPLAY
#
# Exit status: 0 passed, 1 failed (a missing program fails in one line naming its package).
# shellcheck source-path=SCRIPTDIR
# The waits call the functions they are given (SC2317 takes them for unreachable).
# shellcheck disable=SC2317
set -euo pipefail

readonly WORDS_TIMEOUT=20
fail() {
  echo "FAIL: $*"
  exit 1
}
spoken() { # the messages speech-dispatcher queued, one a line, without Orca's SSML marks
  speechd_messages | sed -e 's/<[^>]*>//g' -e 's/^ *//' -e 's/ *$//'
}

if [ "${1:-}" = inside ]; then
  # --- Inside the private D-Bus session. ---
  work=$2 page=$3 replay=$4
  # shellcheck source=../../tools/waits.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../../tools/waits.sh"
  pids=()
  trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true' EXIT
  # Everything the three programs keep goes into the work folder, the speech server's pid
  # file too, so that runs beside this one never meet.
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/profile"
  chmod 700 "$XDG_RUNTIME_DIR"
  # shellcheck source=../../tools/private_speechd.sh
  source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private_speechd.sh"
  start_private_speechd "$work"
  pids+=("$speechd_pid")

  # Never `orca --replace`, which kills every Orca of the user, nor the orca command, which
  # refuses to start beside one: this Orca runs beside any other and ends with the test.
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/private_orca.py" "$work/orca-prefs" ${ORCA_DEBUG_FILE:+"$ORCA_DEBUG_FILE"} >"$work/orca.out" 2>&1 &
  pids+=($!)
  # shellcheck disable=SC2317  # called through poll_until
  said_anything() { [ -n "$(spoken)" ]; }
  poll_until 15 said_anything || fail "Orca did not start (install the Debian packages orca and at-spi2-core): $(tail -n 1 "$work/orca.out")"

  cat >"$work/profile/user.js" <<PREFS
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
PREFS
  firefox-esr --no-remote --profile "$work/profile" "file://$page" >"$work/firefox.out" 2>&1 &
  pids+=($!)

  # The replay's words after the keys given, one message a line, without the question mark.
  replay_words() {
    (cd "$work" && "$replay" --out="$work/replay" --narration="$work/words.txt" "$@" >/dev/null) || true
    sed 's/^! //' "$work/words.txt"
  }
  # Waits until Orca has said `text` after the first `from` messages.
  await_words() {
    local text=$1 from=$2 after=$3
    poll_until "$WORDS_TIMEOUT" said_since "$from" "$text" && return 0
    echo "Orca said after $after:"
    spoken | tail -n +"$((from + 1))" | sed 's/^/  /'
    fail "after $after Orca did not say: $text"
  }

  # shellcheck disable=SC2317  # called through poll_until
  said_since() { # said_since FROM TEXT: whether a message after the first FROM is TEXT
    local since
    since=$(spoken | tail -n +"$(($1 + 1))")
    grep -qxF -- "$2" <<<"$since"
  }

  title=$(replay_words | tail -n 1)
  await_words "$title" 0 "the page opened"
  # Anything read aloud over the page would come now; the title's first line must be heard once.
  # That nothing more is read is seen only over a time: a fixed wait by nature.
  sleep 2
  first=${title%%. *}.
  heard=$(spoken | grep -cF -- "$first" || true)
  [ "$heard" = 1 ] || { spoken | sed 's/^/  /'; fail "the title page's words were heard $heard times, not once"; }
  echo "load: Orca in its own mode heard the title page's words once"

  # Types the steps KEY=TOKEN: the key as xdotool types it, the token as crossword-replay
  # takes it; after each, Orca must say the replay's words for the tokens so far. A step
  # without a token (Tab, Escape) moves the focus and reaches no game.
  tokens=()
  play() {
    local step key token from
    for step in "$@"; do
      key=${step%%=*} token=${step#*=}
      from=$(spoken | wc -l)
      xdotool key "$key"
      if [ -n "$token" ]; then
        tokens+=("$token")
        await_words "$(replay_words "${tokens[@]}" | tail -n 1)" "$from" "${tokens[*]}"
      else
        # Orca follows the focus through the accessibility bus in its own time and says
        # nothing of it here (only the key's name): no event tells that it has, so a margin.
        sleep 0.5
      fi
    done
  }
  # Whether Orca has said a message holding TEXT (any case) after the first FROM.
  heard_since() { spoken | tail -n +"$(($2 + 1))" | grep -qiF -- "$1"; }
  # Orca 43 names the leave-page dialog's button a push button, later Orcas a button.
  leave_heard() { heard_since "Leave page push button" "$1" || heard_since "Leave page button" "$1"; }
  # Waits until it has.
  await_heard() {
    local text=$1 from=$2 after=$3
    poll_until "$WORDS_TIMEOUT" heard_since "$text" "$from" && return 0
    spoken | tail -n +"$((from + 1))" | sed 's/^/  /'
    fail "after $after Orca did not say: $text"
  }

  # Right after the load: the board, three Tabs to the buttons and Escape back.
  play space=Space Tab= Tab= Tab= Escape= Right=Right a=a
  echo "load: after three Tabs and Escape, Right and a letter reached the game in Orca's focus mode"

  # The browser's leave-page dialog (the letter is not saved), and Stay.
  from=$(spoken | wc -l)
  xdotool key ctrl+r
  poll_until "$WORDS_TIMEOUT" leave_heard "$from" || await_heard "Leave page button" "$from" "a reload with letters not saved"
  play Escape= Right=Right b=b
  echo "leave-page dialog: after Stay, Right and a letter reached the game"

  # Leave: the reload keeps the letters not saved, and the page's own dialog offers them.
  from=$(spoken | wc -l)
  xdotool key ctrl+r
  poll_until "$WORDS_TIMEOUT" leave_heard "$from" || await_heard "Leave page button" "$from" "the second reload"
  # The page comes up again with its question. Whether Orca reads a question already up as the
  # page loads is its own affair; the focus is on Restore, and Enter answers it. Then F1 tells
  # whether the title page is still up (the key that left the old page may have passed it).
  from=$(spoken | wc -l)
  xdotool key Return
  # Orca says that the page loaded, or reads the question as it finds it up.
  loaded() { heard_since "Finished loading" "$from" || heard_since "Restore" "$from"; }
  poll_until "$WORDS_TIMEOUT" loaded || await_heard "Finished loading" "$from" "Leave page"
  # The page puts the question up in a turn of its own after the load: no event of it reaches
  # this script, so a margin.
  sleep 1
  from=$(spoken | wc -l)
  xdotool key Return
  await_heard "Focus mode" "$from" "Enter on Restore"
  from=$(spoken | wc -l)
  xdotool key F1
  title_or_board() { heard_since "Title page." "$from" || heard_since "Board." "$from"; }
  poll_until "$WORDS_TIMEOUT" title_or_board || await_heard "Board." "$from" "F1 after Restore"
  if heard_since "Title page." "$from"; then
    from=$(spoken | wc -l)
    xdotool key space
    await_heard "Letters restored" "$from" "the title page after Restore"
  fi
  play Right=Right c=c
  echo "page dialog: after Restore, Right and a letter reached the game"
  exit 0
fi

# --- Outside: the X server and the window manager, then the D-Bus session. ---
page=$(realpath "$1")
replay=$(realpath "$2")
for tool in orca:orca firefox-esr:firefox-esr speech-dispatcher:speech-dispatcher dbus-run-session:dbus-daemon \
  Xvfb:xvfb xdotool:xdotool openbox:openbox; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing: install the Debian package ${tool#*:}"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi-bus-launcher is missing: install the Debian package at-spi2-core"
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || fail "sd_generic is missing: install speech-dispatcher"

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
other_pid=""
cleanup() {
  for pid in "$other_pid" "$wm_pid" "$xvfb_pid"; do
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
start_private_xvfb "$work"
export DISPLAY=$xvfb_display
unset WAYLAND_DISPLAY MOZ_HEADLESS
start_window_manager "$work"
# The toolkits and Firefox turn their accessibility on for the screen reader.
export GNOME_ACCESSIBILITY=1
# The player's own Orca as the orca command finds one (by process name, for the same user):
# a program named orca that waits.
cp /bin/sleep "$work/orca"
"$work/orca" 1000 &
other_pid=$!
dbus-run-session -- bash "${BASH_SOURCE[0]}" inside "$work" "$page" "$replay" 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2)
running "$other_pid" || fail "the other Orca of the user no longer runs"
echo "beside: the other Orca of the user still runs"

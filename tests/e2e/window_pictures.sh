# shellcheck shell=bash disable=SC2154  # work, replay, window and game_pid are the caller's
# The game's window against crossword-replay's pictures, for the window tests (sourced after
# tools/private_xvfb.sh): wait until the window shows the replay's picture, and type keys each
# once the window shows what the key before led to.
#
# The caller sets `work` (a scratch folder), `replay` (crossword-replay), `window` (the game's
# window), `game_pid` (the game's process) and PICTURE_TIMEOUT (the hang guard, in seconds), and
# may set `output` (where the pictures of a mismatch are left), and defines `fail`.

# A window's picture as raw RGB bytes in FILE; fails while the window cannot be read.
window_shot() { # window_shot WINDOW FILE
  import -window "$1" -depth 8 "rgb:$2" 2>/dev/null && [ -s "$2" ]
}

# Where the window puts the picture: "WIDTHxHEIGHT+X+Y", as src/platform/sdl/window_layout.cpp
# places it (whole scales where it fits, else as large as fits at 4:3).
picture_area() { # picture_area WIDTH HEIGHT
  awk -v w="$1" -v h="$2" 'BEGIN {
    s = int(w / 640); if (int(h / 480) < s) s = int(h / 480)
    if (s >= 1) { pw = 640 * s; ph = 480 * s }
    else if (w * 480 <= h * 640) { pw = w; ph = int(w * 480 / 640) }
    else { ph = h; pw = int(h * 640 / 480) }
    printf "%dx%d+%d+%d\n", pw, ph, int((w - pw) / 2), int((h - ph) / 2)
  }'
}

# Waits until the window's picture, scaled back to the game's size, equals the replay's picture;
# fails when that does not happen in time. A picture drawn only in part differs from it, so the
# first look that finds it equal is the event.
await_picture() { # await_picture NAME EXPECTED_PNG
  local name=$1 expected=$2
  _shot_size=$(identify -format '%wx%h' "$expected")
  _shot_geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  _shot_area=$(picture_area "${_shot_geometry%x*}" "${_shot_geometry#*x}")
  _shot_differing="unknown"
  if poll_until "$PICTURE_TIMEOUT" window_shows "$name" "$expected"; then
    echo "  $name: the window ($_shot_geometry) shows the replay's picture"
    return 0
  fi
  if [ -n "${output:-}" ]; then
    mkdir -p "$output"
    cp "$work/$name-window.png" "$output/$name-window.png" 2>/dev/null || true
    cp "$expected" "$output/$name-replay.png"
    cp "$work/$name-diff.png" "$output/$name-diff.png" 2>/dev/null || true
    echo "pictures: $output/$name-window.png, $output/$name-replay.png, $output/$name-diff.png" >&2
  fi
  compare "$work/$name-window.png" "$expected" "$work/$name-diff.png" >/dev/null 2>&1 || true
  fail "$name: the window differs from the replay in $_shot_differing pixels"
}
# How many pixels two pictures of the same size differ in, by their 8-bit RGB values; "all"
# when their sizes differ. Counted here, as ImageMagick 6 and 7 print compare's metrics
# differently (7 gives no count at all).
differing_pixels() { # differing_pixels PNG PNG
  local sizes
  sizes=$(identify -format '%wx%h\n' "$1" "$2" | uniq | wc -l) || return 1
  if [ "$sizes" -ne 1 ]; then
    echo all
    return 0
  fi
  { cmp -l <(convert "$1" -depth 8 rgb:-) <(convert "$2" -depth 8 rgb:-) || true; } |
    awk 'BEGIN { last = -1 } { pixel = int(($1 - 1) / 3) } pixel != last { n++; last = pixel } END { print n + 0 }'
}
# One look for await_picture: whether the window's picture equals EXPECTED_PNG.
window_shows() { # window_shows NAME EXPECTED_PNG
  local name=$1 expected=$2 current="$work/shot-current.rgb"
  running "$game_pid" || fail "$name: the program ended while its picture was awaited"
  window_shot "$window" "$current" || return 1
  convert -size "$_shot_geometry" -depth 8 "rgb:$current" -crop "$_shot_area" +repage -filter point \
    -resize "${_shot_size}!" "$work/$name-window.png" || return 1
  _shot_differing=$(differing_pixels "$work/$name-window.png" "$expected") || return 1
  [ "$_shot_differing" = "0" ]
}

# crossword-replay's pictures for the keys a case types: the TOKENs replayed in DIR, which starts
# with a copy of FROM (a progress file, or "" for none). A "shot:NAME" leaves DIR/NAME.png; when
# the game ends, DIR/final.png is its last picture.
replay_pictures() { # replay_pictures DIR FROM TOKEN...
  local dir=$1 from=$2
  shift 2
  mkdir -p "$dir"
  [ -z "$from" ] || cp "$from" "$dir/ruzud7.sav"
  # Status 3: the tokens ran out with the game waiting for a key.
  (cd "$dir" && "$replay" --out "$dir" "$@" >/dev/null) || [ $? -eq 3 ] || fail "crossword-replay failed in $dir"
}

# Types keys into the game's window, each once the window shows the picture its key leads to:
# a step "KEYSYM>SHOT" types KEYSYM and waits until the window shows DIR/SHOT.png (a replay's
# picture), a step "KEYSYM" is typed without a wait (the next key's picture follows from it).
type_keys() { # type_keys NAME DIR STEP...
  local name=$1 dir=$2 step
  shift 2
  for step in "$@"; do
    xdotool key "${step%%>*}"
    [ "$step" = "${step#*>}" ] || await_picture "$name-${step#*>}" "$dir/${step#*>}.png"
  done
}

#!/usr/bin/env bash
# tools/check_layers.py refuses each kind of include against the layers, naming the file and
# line, and passes a tree whose includes all run downwards.
#
#   layer_includes_test.sh SOURCE_DIR
set -euo pipefail
check="$1/tools/check_layers.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
status=0

# file | include line | what the refusal says ("" for an include that passes)
cases=(
  'src/model/include/model/game.h|#include "machine/display.h"|'
  'src/flow/game_flow.cpp|#include "lifecycle/quit.h"|'
  'src/platform/sdl/sdl_main.cpp|#include "platform/posix/progress_lock.h"|'
  'src/platform/sdl/sdl_host.cpp|#include <SDL.h>|'
  'tests/flow/key_dispatch_test.cpp|#include "support/game_harness.h"|'
  'src/machine/keyboard.cpp|#include "model/game.h"|machine/ includes model/, which is not below it'
  'src/board/cell_glyphs.cpp|#include "narration/narration.h"|board/ includes narration/, which is not below it'
  'src/lifecycle/quit.cpp|#include "flow/key_dispatch.h"|lifecycle/ includes flow/, which is not below it'
  'src/model/cursor.cpp|#include "platform/sdl/sdl_host.h"|the core includes a host'
  'src/model/cursor.cpp|#include "model/../../platform/sdl/include/platform/sdl/sdl_host.h"|climbs out with ".."'
  'tests/model/cursor_test.cpp|#include "../support/game_harness.h"|climbs out with ".."'
  'src/machine/utf8.cpp|#include <unistd.h>|a system header in the platform-free core'
  'src/data/puzzle.cpp|#include <emscripten/html5.h>|a system header in the platform-free core'
  'src/machine/display.cpp|#include "display.h"|not by a layer'"'"'s include root'
  'src/platform/web/web_host.cpp|#include "platform/posix/progress_lock.h"|the web host includes the posix host'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line reason <<<"$entry"
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '// a file\n%s\n' "$line" >"$tree/$file"
  if output=$(/usr/bin/python3 "$check" "$tree" 2>/dev/null); then
    [ -z "$reason" ] || { echo "FAIL: $file with $line passed; wanted \"$reason\""; status=1; }
  else
    if [ -z "$reason" ]; then
      echo "FAIL: $file with $line refused: $output"
      status=1
    elif [ "$output" != "$file:2: $line: $reason" ]; then
      echo "FAIL: $file with $line said \"$output\"; wanted \"$file:2: $line: $reason\""
      status=1
    fi
  fi
done
exit $status

#!/usr/bin/env bash
# A short mutation run over the drawing and the key tables: plants one plausible fault at a
# time (the table below), builds, runs the fast tests (all but those labelled display or
# browser) and puts the source back. A fault no test notices "survived": a test is missing.
# Not part of CI; a fault costs an incremental build and the fast tests (10 s of them).
#
#   tools/mutation_run.sh [BUILD_DIR]
#
# Ends with status 1 when a fault survived or a line of the table no longer matches its source
# exactly once.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
cd "$top"

# FILE @@ WHAT IS THERE @@ THE FAULT
mutants=$(
  cat <<'EOF'
src/board/solution_view.cpp @@ d.FloodFill(kNoticeInsideSeed, kGreen, kRed); @@ d.FloodFill(kNoticeInsideSeed, kCyan, kRed);
src/board/solution_view.cpp @@ d.FloodFill(kRestoreSeed, kLightGrey, kLightGrey); @@ d.FloodFill(kRestoreSeed, kLightGrey, kRed);
src/board/notice_panel.cpp @@ d.SetColour(kYellow); @@ d.SetColour(kWhite);
src/board/board_screen.cpp @@ d.SetColour(keyName ? kYellow : kLightGrey); @@ d.SetColour(keyName ? kLightGrey : kYellow);
src/board/board_screen.cpp @@ d.DrawBox(BoardAt(data::kHeaderBarFrom), BoardAt(data::kHeaderBarTo), kBlue); @@ d.DrawBox(BoardAt(data::kHeaderBarFrom), BoardAt(data::kHeaderBarTo), kLightBlue);
src/lifecycle/title_page.cpp @@ d.DrawBox(BoardAt(data::kTitleBoxFrom), BoardAt(data::kTitleBoxTo), kWhite); @@ d.DrawBox(BoardAt(data::kTitleBoxFrom), BoardAt(data::kTitleBoxTo), kLightGrey);
src/data/include/data/title_art.h @@ "c4 r18 e6 u12 h6l18 d24" @@ "c4 r18 e6 u12 h6l17 d24"
src/data/include/data/letter_glyphs.h @@ "br2nr6u6nr4u6r6",                  // E @@ "br2nr6u6nr3u6r6",                  // E
src/data/include/data/digit_glyphs.h @@ "bu1e3u1h1l1g1d1bd3d1r3br2",              // 2 @@ "bu1e3u1h1l1g1d1bd3d1r2br2",              // 2
src/lifecycle/progress_file.cpp @@ game.glyphColour = kBlue; @@ game.glyphColour = kLightBlue;
src/flow/key_dispatch.cpp @@ game.glyphColour = kBlue; @@ game.glyphColour = kLightBlue;
src/model/cursor.cpp @@ DrawMark(game, kRed); @@ DrawMark(game, kLightRed);
src/model/clue_panel.cpp @@ kInactiveColour = kDarkGrey; @@ kInactiveColour = kLightGrey;
src/lifecycle/prompt.cpp @@ if (i == 0) d.SetColour(kYellow); @@ if (i == 0) d.SetColour(kWhite);
src/lifecycle/quit.cpp @@ d.SetTextColours(kWhite, kLightBlue); @@ d.SetTextColours(kYellow, kLightBlue);
src/machine/display_lines.cpp @@ for (int y = box.y1; y <= box.y2; ++y) @@ for (int y = box.y1; y < box.y2; ++y)
src/machine/keyboard.cpp @@ {'2', scan::kDown}, @@ {'2', scan::kUp},
src/machine/keyboard.cpp @@ {'6', scan::kRight}, @@ {'6', scan::kLeft},
src/flow/key_dispatch.cpp @@ if (c >= 'a' && c <= 'z') @@ if (c >= 'a' && c < 'z')
src/platform/web/web_keys.cpp @@ {"ArrowDown", ExtendedEvent(scan::kDown)}, @@ {"ArrowDown", ExtendedEvent(scan::kUp)},
src/platform/web/web_keys.cpp @@ {"ArrowRight", ExtendedEvent(scan::kRight)}, @@ {"ArrowRight", ExtendedEvent(scan::kLeft)},
src/platform/web/web_keys.cpp @@ {"Insert", ExtendedEvent(scan::kInsert)}, @@ {"Insert", ExtendedEvent(scan::kDelete)},
src/platform/sdl/sdl_keys.cpp @@ {SDL_SCANCODE_DOWN, ExtendedEvent(scan::kDown)}, @@ {SDL_SCANCODE_DOWN, ExtendedEvent(scan::kUp)},
src/platform/sdl/sdl_keys.cpp @@ {SDL_SCANCODE_KP_2, KeypadEvent('2')}, @@ {SDL_SCANCODE_KP_2, KeypadEvent('8')},
src/platform/sdl/sdl_keys.cpp @@ {SDLK_ESCAPE, CharacterEvent(27)}, @@ {SDLK_ESCAPE, CharacterEvent(13)},
src/platform/web/web_keys.cpp @@ {"Backspace", CharacterEvent(8)}, @@ {"Backspace", CharacterEvent(127)},
src/platform/web/web_keys.cpp @@ kShiftTabScanCode = 15; @@ kShiftTabScanCode = 14;
src/data/include/data/letter_glyphs.h @@ "br1r1u6r1ne6r2f4d2bl1bh6u6l1",     // K @@ "br1r1u6r1ne6r2f4d3bl1bh6u6l1",     // K
src/data/include/data/letter_glyphs.h @@ "br2bu11u1r8d2g8d2r8u1",            // Z @@ "br2bu11u1r8d2g7d2r8u1",            // Z
src/model/clue_panel.cpp @@ next > kClueCount ? 1 @@ next >= kClueCount ? 1
src/model/cursor.cpp @@ at.row = (at.row + rowStep + kGridSize) % kGridSize; @@ at.row = (at.row + rowStep + kGridSize - 1) % kGridSize;
src/machine/frame.cpp @@ (glyph[gy] & (0x80U >> gx)) @@ (glyph[gy] & (0x01U << gx))
src/platform/web/shell.html @@ data-key="ArrowDown" data-code="ArrowDown" @@ data-key="ArrowUp" data-code="ArrowUp"
EOF
)

# A fault in the source and no copy of it left behind, however the run ends.
original=""
file=""
trap '[ -z "$original" ] || cp "$original" "$file"; rm -f "$original"' EXIT

# The fast tests' own programs, and crossword-replay, which some of them run.
targets=(crossword_tests crossword-replay crossword_web_tests)
[ ! -d "$build/src/platform/sdl" ] || targets+=(crossword_sdl_tests)

status=0
caught=0
survived=0
while IFS= read -r line; do
  file=${line%% @@ *}
  rest=${line#* @@ }
  from=${rest%% @@ *}
  to=${rest#* @@ }
  if [ "$(grep -cF -- "$from" "$file")" != 1 ]; then
    echo "STALE: $file does not hold \"$from\" exactly once"
    status=1
    continue
  fi
  original=$(mktemp)
  cp "$file" "$original"
  text=$(<"$file")
  printf '%s\n' "${text/"$from"/"$to"}" >"$file"
  if ! cmake --build "$build" -j6 --target "${targets[@]}" >/dev/null 2>&1; then
    verdict="caught (does not build)"
  elif ctest --test-dir "$build" -j6 -LE 'display|browser' >/dev/null 2>&1; then
    verdict="SURVIVED"
  else
    verdict="caught"
  fi
  cp "$original" "$file"
  rm -f "$original"
  original=""
  if [ "$verdict" = SURVIVED ]; then
    survived=$((survived + 1))
    status=1
  else
    caught=$((caught + 1))
  fi
  echo "$verdict: $file: $to"
done <<<"$mutants"
# The restored sources built again, so that the build folder is as it was.
cmake --build "$build" -j6 --target "${targets[@]}" >/dev/null
echo "$caught caught, $survived survived"
exit "$status"

#!/usr/bin/env bash
# shellcheck disable=SC2016  # the backquotes are the README's Markdown
# What the README's key table says of a key, the game does: each claim below is a phrase of a
# row of the table, with keys that crossword-replay presses and the picture they must lead to
# (one this test makes, or a golden picture of tests/golden).
#
#   readme_keys_test.sh README CROSSWORD_REPLAY GOLDEN_DIR
set -euo pipefail
readme=$1 replay=$2 golden=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # away from any saved game

# picture NAME TOKEN...: the picture after the title key and TOKENs, as NAME.png.
picture() {
  local name=$1
  shift
  "$replay" --out "$scratch" Space "$@" "shot:$name" >/dev/null || [ $? -eq 3 ]
}
backslash=$'\\'
solution_row="\`$backslash\` or \`/\`"
picture board
picture solution "$backslash"
picture typed S

# claim ROW PHRASE SAME_AS TOKENS...: the row of the key table whose first cell is ROW says
# PHRASE, and after TOKENS the screen is the picture SAME_AS, this test's or the golden one.
status=0
claim() {
  local row=$1 phrase=$2 expected=$3
  shift 3
  if ! grep -F "| $row |" "$readme" | grep -qF -- "$phrase"; then
    echo "FAIL: the README's row for $row no longer says \"$phrase\"; change this test with it"
    status=1
    return
  fi
  picture actual "$@"
  local expected_file=$expected.png
  [ -e "$expected_file" ] || expected_file=$golden/$expected.png
  if ! cmp -s actual.png "$expected_file"; then
    echo "FAIL: the README says of $row \"$phrase\", but after $* the screen is not the $expected"
    status=1
  fi
}
claim '← ↑ ↓ →' 'the ends wrap around' board Up Down
claim 'A–Z' 'upper or lower case' typed s
claim 'Space' 'erase the letter in the cursor cell' board S Space
claim '`+` / `-`' 'next / previous clue of the active direction' clues_paged_back + + + -
claim '`+` / `-`' 'next / previous clue of the active direction' clues_down_paged ] + + +
for key in '[' ']'; do
  claim '`[` or `]`' 'switch the active direction between Across and Down' clues_down "$key"
done
claim 'Esc' 'you are asked whether to save (Y/N)' save_prompt S O Esc
for key in A z Space Enter; do
  claim "$solution_row" 'a letter key, Space or Enter closes it (and is not typed)' board "$backslash" "$key"
done
for key in Up Down Left Right; do
  claim "$solution_row" 'the arrow keys leave it up' solution "$backslash" "$key"
done
claim "$solution_row" 'Esc closes it without quitting' board "$backslash" Esc
claim "$solution_row" 'show the solution beside the grid' solution /
[ "$status" -ne 0 ] || echo "the README's key table says what the game does"
exit "$status"

#!/usr/bin/env bash
# crossword --export and --import from the outside: the files written and where, what is
# refused with one line and nothing changed, the saved game kept aside with --force, the
# round trip back to the same ruzud7.sav, and the PDF's one page and words by poppler's tools.
#
#   file_command_test.sh CROSSWORD
set -euo pipefail
crossword=$(realpath "$1")
work=$(mktemp -d)
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

# save LETTERS CURSOR [FILE]: a progress file with LETTERS in the first cells.
save() {
  /usr/bin/python3 -c 'import sys; l = sys.argv[1].encode(); open(sys.argv[3], "wb").write(l + b"\xff" * (125 - len(l)) + b"\r\n " + sys.argv[2].encode() + b" \r\n")' "$1" "$2" "${3:-ruzud7.sav}"
}
# refused WHAT WORDS COMMAND...: the command fails with one line holding WORDS, ruzud7.sav as it was.
refused() {
  local what=$1 words=$2 before after
  shift 2
  before=$(md5sum ruzud7.sav 2>/dev/null || true)
  if "$@" 2>err; then fail "$what: taken"; fi
  after=$(md5sum ruzud7.sav 2>/dev/null || true)
  [ "$before" = "$after" ] || fail "$what: ruzud7.sav changed"
  [ "$(wc -l <err)" -eq 1 ] || fail "$what: not one line: $(cat err)"
  grep -qF -- "$words" err || fail "$what: says $(cat err), not \"$words\""
}

save WAITXPINE 7
cp ruzud7.sav original.sav
for format in ipuz puz pdf; do
  "$crossword" --export "issue.$format" || fail "--export issue.$format"
done
"$crossword" --export - --format=puz | cmp -s - issue.puz || fail "--export - --format=puz differs from issue.puz"
refused "standard output without a format" "needs --format" "$crossword" --export -
refused "an unknown ending" "none of .ipuz" "$crossword" --export issue.txt
cp issue.ipuz kept.ipuz
refused "an existing file" "--force replaces it" "$crossword" --export kept.ipuz --format=puz
cmp -s kept.ipuz issue.ipuz || fail "an existing file was changed without --force"
"$crossword" --export kept.ipuz --format=puz --force || fail "--force refused"
cmp -s kept.ipuz issue.puz || fail "--force did not replace"
echo victim >victim
ln -s victim link.ipuz
"$crossword" --export link.ipuz --force || fail "--force over a link"
if [ "$(cat victim)" != victim ] || [ -L link.ipuz ]; then fail "the export went through the link"; fi
for left in .*.tmp; do
  if [ -e "$left" ]; then fail "a temporary file is left: $left"; fi
done

# Back in: the same bytes where they came from; elsewhere the same letters.
for format in ipuz puz; do
  "$crossword" --import "issue.$format" 2>/dev/null || fail "--import issue.$format"
  cmp -s ruzud7.sav original.sav || fail "the round trip through $format changed ruzud7.sav"
  mkdir -p "elsewhere-$format"
  "$crossword" --data-dir "elsewhere-$format" --import "issue.$format" 2>/dev/null || fail "--import into a new folder"
  save WAITXPINE 1 expected.sav
  cmp -s "elsewhere-$format/ruzud7.sav" expected.sav || fail "$format into a new folder: other letters"
done

# Files that are not this issue's letters.
sed '0,/"W"/s//"M"/' issue.ipuz >other.ipuz
refused "another puzzle" "another puzzle: its solution differs at row 1, column 3" "$crossword" --import other.ipuz
head -c 2000 issue.ipuz >cut.ipuz
refused "a damaged ipuz" "it is damaged" "$crossword" --import cut.ipuz
head -c 300 issue.puz >cut.puz
refused "a damaged puz" "grids end early" "$crossword" --import cut.puz
head -c 2000000 /dev/zero | tr '\0' ' ' >huge.ipuz
refused "a huge file" "too large" "$crossword" --import huge.ipuz
/usr/bin/python3 - <<'PY'
import json
d = json.load(open("issue.ipuz"))
d["saved"][0][3] = "7"
json.dump(d, open("digit.ipuz", "w"))
PY
refused "a digit in a cell" "row 1, column 4 holds something that is not a letter" "$crossword" --import digit.ipuz
refused "a folder" "Is a directory" "$crossword" --import elsewhere-ipuz

# Another saved game is replaced only with --force, and kept aside then.
save WAITQPINEZ 9
cp ruzud7.sav other.sav
refused "other letters" "2 letters differ" "$crossword" --import issue.ipuz
"$crossword" --import issue.ipuz --force 2>err || fail "--force: $(cat err)"
cmp -s <(head -c 125 ruzud7.sav) <(head -c 125 original.sav) || fail "--force did not save the file's letters"
aside=$(ls ruzud7-changed-*.sav 2>/dev/null || true)
if [ -z "$aside" ] || ! cmp -s "$aside" other.sav; then fail "the old saved game was not kept aside: $(cat err)"; fi
grep -qF "$aside" err || fail "--force does not say where the old game is: $(cat err)"

# A recovery copy of letters not saved, and a game that is open on the file.
save WAITZ 3 ruzud7.sav.unsaved
refused "letters not saved" "ruzud7.sav.unsaved" "$crossword" --import issue.puz
"$crossword" --import issue.puz --force 2>/dev/null || fail "--force refused over the copy"
if [ -e ruzud7.sav.unsaved ]; then fail "--force kept the copy"; fi
# The lock as a running game holds it, by a process of this test's own.
/usr/bin/python3 -c 'import fcntl, time; f = open("ruzud7.sav.lock", "a"); fcntl.flock(f, fcntl.LOCK_EX); open("held", "w"); time.sleep(30)' &
holder=$!
for _ in $(seq 50); do [ -e held ] && break; sleep 0.1; done
refused "an open game" "a game is open" "$crossword" --import issue.ipuz
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=""

# A .puz whose checksums are wrong gives its letters with a warning.
/usr/bin/python3 -c 'import sys; b = bytearray(open("issue.puz", "rb").read()); b[0] ^= 0xFF; open("sums.puz", "wb").write(b)'
save "" 1
"$crossword" --import sums.puz 2>err || fail "wrong checksums: $(cat err)"
grep -q "checksums are wrong" err || fail "wrong checksums not told: $(cat err)"
cmp -s ruzud7.sav original.sav 2>/dev/null || head -c 9 ruzud7.sav | grep -q WAITXPINE || fail "wrong checksums: letters not taken"

# The printed page: one page of the paper asked for, the title and every clue as text.
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
size() { pdfinfo "$1" | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p'; }
[ "$(pages issue.pdf)" = 1 ] || fail "the PDF has $(pages issue.pdf) pages"
"$crossword" --export letter.pdf --paper=letter --with-letters
[ "$(size letter.pdf)" = "612 x 792" ] || fail "--paper=letter gives $(size letter.pdf)"
"$crossword" --export a4.pdf --paper=a4
[ "$(size a4.pdf)" = "595.276 x 841.89" ] || fail "--paper=a4 gives $(size a4.pdf)"
if locale -a 2>/dev/null | grep -qx 'en_US.utf8'; then
  LC_PAPER=en_US.UTF-8 "$crossword" --export us.pdf
  [ "$(size us.pdf)" = "612 x 792" ] || fail "LC_PAPER=en_US gives $(size us.pdf)"
fi
# Every font of the page is embedded in it.
if ! pdffonts issue.pdf | awk 'NR > 2 { fonts++; if ($(NF - 4) != "yes") bad = 1 } END { exit bad || fonts == 0 }'; then
  fail "a font of the PDF is not embedded: $(pdffonts issue.pdf)"
fi
pdftotext -layout issue.pdf text.txt
/usr/bin/python3 - issue.ipuz text.txt <<'PY' || status=1
import json, sys
d = json.load(open(sys.argv[1]))
text = " ".join(open(sys.argv[2]).read().split())
wanted = ["The DAVENFOLD Crossword", "VOL I - 7", "March 27, 1995", "Across", "Down"]
wanted += [c[1] for side in ("Across", "Down") for c in d["clues"][side]]
missing = [w for w in wanted if w not in text]
if len(wanted) != 63 or missing:
    print("FAIL: the PDF's text lacks", missing)
    sys.exit(1)
PY
# The saved game's nine letters, each a word of one capital, beside the "I" of "VOL I - 7".
capitals() { pdftotext "$1" - | grep -oE '\<[A-Z]\>' | wc -l; }
[ "$(capitals letter.pdf)" -eq 10 ] || fail "--with-letters shows $(capitals letter.pdf) single capitals, not 10"
[ "$(capitals a4.pdf)" -eq 1 ] || fail "the page without --with-letters shows $(capitals a4.pdf) single capitals"

[ "$status" -ne 0 ] || echo "export and import: every case as it should be"
exit "$status"

#!/usr/bin/env bash
# packaging/metainfo_releases.cmake turns a changelog into the metainfo's releases: one release
# for each "## VERSION — DATE" heading, newest first, with the players' notes only. An
# "Unreleased" section and a release's "### " subsection for developers stay out; a note's
# continued lines join it; code marks are dropped and XML's characters escaped.
#
#   metainfo_releases_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/CHANGELOG.md" <<'CHANGES'
# Changes

## Unreleased

- Not released yet.

## 2.0.0 — 2027-01-05

- A note for players, on two
  lines, with `code` & <angle> marks.
- A second note.

### For developers and packagers

- A note for developers.

## 1.0.0 — 2026-12-22

- The first release.
CHANGES
echo '<releases>@CROSSWORD_RELEASES@</releases>' >"$work/template"
cmake -DCHANGELOG="$work/CHANGELOG.md" -DTEMPLATE="$work/template" -DOUTPUT="$work/out.xml" \
  -P "$source_dir/packaging/metainfo_releases.cmake"
status=0
expect() {
  grep -qF -- "$1" "$work/out.xml" || { echo "FAIL: the releases lack: $1"; status=1; }
}
refuse() {
  ! grep -qF -- "$1" "$work/out.xml" || { echo "FAIL: the releases hold: $1"; status=1; }
}
expect '<release version="2.0.0" date="2027-01-05">'
expect '<release version="1.0.0" date="2026-12-22">'
expect '<li>A note for players, on two lines, with code &amp; &lt;angle&gt; marks.</li>'
expect '<li>A second note.</li>'
expect '<li>The first release.</li>'
refuse 'Not released yet'
refuse 'A note for developers'
[ "$(grep -o 'version="[^"]*"' "$work/out.xml" | paste -sd' ')" = 'version="2.0.0" version="1.0.0"' ] ||
  { echo "FAIL: the releases are not 2.0.0 then 1.0.0: $(cat "$work/out.xml")"; status=1; }
[ "$status" -ne 0 ] || echo "the releases hold the players' notes of each release, newest first"
exit "$status"

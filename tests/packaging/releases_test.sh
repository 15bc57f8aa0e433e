#!/usr/bin/env bash
# packaging/releases against the history: each release is named once, in order, as a commit of
# this branch's history whose CMakeLists.txt and CHANGELOG.md (its newest section) name it
# (debian/changelog is the distribution's, which tools/check_package.sh compares); its CHANGELOG.md section
# reads today as it did then (a released section is never edited); every release CHANGELOG.md
# names is listed, as a commit or retired, but for the newest at the commit that cuts it
# (CMakeLists.txt names it, and the next commit lists it). Skips (status 77) outside a whole
# git clone, as in a tarball's build.
#
#   releases_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! git rev-parse --git-dir >/dev/null 2>&1 || [ "$(git rev-parse --is-shallow-repository)" = true ]; then
  echo "not a whole git clone: the history is not there to check"
  exit 77
fi
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
# The section of release VERSION in the CHANGELOG.md on standard input, heading included.
section() { awk -v heading="## $1 — " 'index($0, heading) == 1 { on = 1; print; next } on && /^## / { exit } on'; }
project_version() { sed -n 's/^project(crossword VERSION \([0-9.]*\).*/\1/p'; }
newest_heading() { grep -m1 '^## '; }

previous=""
listed=()
while read -r version entry extra; do
  case "$version" in '' | '#'*) continue ;; esac
  listed+=("$version")
  [ -z "$extra" ] || fail "$version: more than a version and a commit on its line"
  [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$version is not MAJOR.MINOR.PATCH"
  [ -z "$previous" ] || dpkg --compare-versions "$version" gt "$previous" || fail "$version is listed after $previous"
  previous=$version
  heading=$(section "$version" <CHANGELOG.md | sed -n 1p)
  [ -n "$heading" ] || fail "$version is listed, but CHANGELOG.md has no \"## $version — DATE\""
  [ "$entry" != retired ] || continue
  [[ "$entry" =~ ^[0-9a-f]{40}$ ]] || fail "$version: '$entry' is neither a whole commit id nor retired"
  if ! git cat-file -e "$entry^{commit}" 2>/dev/null; then
    fail "$version: the commit $entry is not in this clone"
    continue
  fi
  git merge-base --is-ancestor "$entry" HEAD || fail "$version: the commit $entry is not in this branch's history"
  [ "$(git show "$entry:CMakeLists.txt" | project_version)" = "$version" ] ||
    fail "$version: the commit's CMakeLists.txt names $(git show "$entry:CMakeLists.txt" | project_version)"
  [ "$(git show "$entry:CHANGELOG.md" | newest_heading)" = "$heading" ] ||
    fail "$version: the commit's CHANGELOG.md begins with \"$(git show "$entry:CHANGELOG.md" | newest_heading)\", not \"$heading\""
  [ "$(git show "$entry:CHANGELOG.md" | section "$version")" = "$(section "$version" <CHANGELOG.md)" ] ||
    fail "$version: its CHANGELOG.md section was edited after the release:"$'\n'"$(diff <(git show "$entry:CHANGELOG.md" | section "$version") <(section "$version" <CHANGELOG.md))"
done <packaging/releases

# Every release of CHANGELOG.md is listed, but the one this very commit cuts.
newest=$(newest_heading <CHANGELOG.md)
while read -r version; do
  printf '%s\n' "${listed[@]}" | grep -qxF "$version" && continue
  if [ "$newest" = "## $version — ${newest##* — }" ] && [ "$(project_version <CMakeLists.txt)" = "$version" ]; then
    echo "$version is the release this commit cuts; the next commit lists it"
    continue
  fi
  fail "CHANGELOG.md names $version, which packaging/releases does not list"
done < <(sed -nE 's/^## ([0-9][0-9.]*) — .*/\1/p' CHANGELOG.md)

[ "$status" -ne 0 ] || echo "packaging/releases: ${#listed[@]} version(s), each one tree of this history or retired"
exit "$status"

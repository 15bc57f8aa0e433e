#!/usr/bin/env bash
# Makes the upstream tarball crossword_VERSION.orig.tar.xz from the files git tracks, without
# debian/, the same bytes every time: the files in name order under crossword-VERSION/, owned
# by 0:0, with modes 644 and 755 (directories and executables), all dated at the release's day
# (00:00 UTC), in a GNU tar stream compressed by one xz thread. Untracked files never go in;
# a tracked file is taken as it is in the checkout (a warning names uncommitted changes).
#
#   packaging/make_orig.sh [OUT_DIR]     (default: the current folder)
#
# VERSION is the newest release of CHANGELOG.md ("## VERSION — YYYY-MM-DD"). The release's files
# are those of the first commit whose CHANGELOG.md names that release as its newest. When the
# upstream files differ from them:
#   - with an "## Unreleased" section at the top of CHANGELOG.md, the tarball is a snapshot,
#     VERSION+gitYYYYMMDD.COMMIT (the day and id of the last commit that changed an upstream
#     file), dated at that commit;
#   - without one the script fails: the files are no longer the release's, so a tarball named
#     after it would mean two things.
# Prints the tarball's path on the last line; with --version only prints VERSION and the
# tarball's date (seconds since 1970) and makes nothing.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
print_version_only=0
if [ "${1:-}" = --version ]; then
  print_version_only=1
  shift
fi
out=${1:-.}
[[ "$out" = /* ]] || out="$caller/$out"

fail() {
  echo "make_orig: $*" >&2
  exit 1
}
git rev-parse --git-dir >/dev/null 2>&1 || fail "not a git checkout"
command -v xz >/dev/null || fail "xz is missing (Debian's xz-utils)"
readonly UPSTREAM=(. ':(exclude)debian')

release=$(sed -nE 's/^## ([0-9][0-9.]*) — ([0-9]{4}-[0-9]{2}-[0-9]{2})$/\1 \2/p' CHANGELOG.md | head -1)
[ -n "$release" ] || fail "CHANGELOG.md has no \"## VERSION — YYYY-MM-DD\" heading"
read -r version day <<<"$release"
top=$(grep -m1 '^## ' CHANGELOG.md)

# The first commit whose CHANGELOG.md has this release as its newest.
release_commit=""
for commit in $(git log --reverse --format=%H -S"## $version — $day" -- CHANGELOG.md); do
  newest=$(git show "$commit:CHANGELOG.md" | sed -nE 's/^## ([0-9][0-9.]*) — .*/\1/p' | head -1)
  if [ "$newest" = "$version" ]; then
    release_commit=$commit
    break
  fi
done
[ -n "$release_commit" ] || fail "no commit of CHANGELOG.md has $version as its newest release (a shallow clone?)"

if git diff --quiet "$release_commit" -- "${UPSTREAM[@]}"; then
  date=$(date -u -d "$day" +%s)
elif [ "$top" = "## Unreleased" ]; then
  last=$(git log -1 --format=%H -- "${UPSTREAM[@]}")
  date=$(git log -1 --format=%ct "$last")
  version="$version+git$(date -u -d "@$date" +%Y%m%d).$(git rev-parse --short=7 "$last")"
else
  fail "the upstream files differ from those of $version (commit $(git rev-parse --short "$release_commit")), but CHANGELOG.md names no new version: add the changes under \"## Unreleased\" or a new release"
fi
if [ "$print_version_only" -eq 1 ]; then
  echo "$version $date"
  exit 0
fi
changed=$(git status --porcelain --untracked-files=no -- "${UPSTREAM[@]}")
[ -z "$changed" ] || echo "make_orig: warning: the tarball holds uncommitted changes:"$'\n'"$changed" >&2

mkdir -p "$out"
out=$(cd "$out" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="crossword-$version"
mkdir "$scratch/$prefix"
git ls-files -z -- "${UPSTREAM[@]}" |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$scratch/$prefix"
tarball="$out/crossword_$version.orig.tar.xz"
tar -C "$scratch" --format=gnu --sort=name --mtime="@$date" --owner=0 --group=0 --numeric-owner \
  --mode=u+rw,go=rX,u-s,g-s -cf - "$prefix" | xz -6 -T1 >"$tarball.new"
mv "$tarball.new" "$tarball"
echo "$tarball"

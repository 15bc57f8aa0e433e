#!/usr/bin/env bash
# Makes the upstream tarball davenfold-crossword_VERSION.orig.tar.xz of the files git tracks,
# without debian/, the same bytes every time: the files in name order under
# davenfold-crossword-VERSION/, owned by 0:0, with modes 644 and 755 (directories and
# executables), all dated at one time, in a GNU tar stream compressed by one xz thread.
#
#   packaging/make_orig.sh [--version] [--release VERSION] [OUT_DIR]     (default: the current folder)
#
# Which files:
#   --release VERSION   the tree of the commit that packaging/releases names for VERSION, dated at
#                       the release's day (00:00 UTC); a version it does not name, or names as
#                       retired, is refused.
#   otherwise, by the top section of CHANGELOG.md:
#   - "## Unreleased": a snapshot, the tracked files as they are in the checkout (a warning names
#     uncommitted changes), VERSION+gitYYYYMMDD.COMMIT after the newest release VERSION (the
#     day and id of the last commit that changed an upstream file), dated at that commit;
#   - "## VERSION — YYYY-MM-DD": that release's tree as --release gives it, as long as the
#     checkout's upstream files (packaging/releases aside, which names it later) are still those
#     of its commit: otherwise the files are no longer the release's, and the script refuses. A
#     release that packaging/releases does not name yet is the one being cut at this commit, and
#     its tree is this commit's when CMakeLists.txt names the same version.
# Untracked files never go in. Prints the tarball's path on the last line; with --version only
# prints VERSION and the tarball's date (seconds since 1970) and makes nothing.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
print_version_only=0
requested=""
while [ $# -gt 0 ]; do
  case "$1" in
    --version) print_version_only=1 ;;
    --release)
      requested=${2:?--release needs a version}
      shift
      ;;
    *) break ;;
  esac
  shift
done
out=${1:-.}
[[ "$out" = /* ]] || out="$caller/$out"

readonly NAME=davenfold-crossword
readonly UPSTREAM=(. ':(exclude)debian')
# What must be the release's for a checkout to stand for it: packaging/releases names a release
# only in a later commit.
readonly COMPARED=(. ':(exclude)debian' ':(exclude)packaging/releases')

fail() {
  echo "make_orig: $*" >&2
  exit 1
}
git rev-parse --git-dir >/dev/null 2>&1 || fail "not a git checkout"
command -v xz >/dev/null || fail "xz is missing (Debian's xz-utils)"

# What packaging/releases names for VERSION: a commit, "retired", or nothing.
listed() { awk -v version="$1" '$1 == version && $1 !~ /^#/ { print $2; exit }' packaging/releases 2>/dev/null || true; }
# The day of release VERSION in the CHANGELOG.md given on standard input.
release_day() { sed -nE "s/^## ${1//./\\.} — ([0-9]{4}-[0-9]{2}-[0-9]{2})$/\\1/p" | head -1; }
# The commit of release VERSION, refusing one that is not listed or is retired.
release_commit() {
  local entry
  entry=$(listed "$1")
  [ -n "$entry" ] || fail "$1 is not a release: packaging/releases does not name it"
  [ "$entry" != retired ] || fail "$1 is retired: it has no tree and no tarball (packaging/releases)"
  git cat-file -e "$entry^{commit}" 2>/dev/null || fail "the commit $entry of $1 is not in this clone (a shallow clone?)"
  echo "$entry"
}

tree=""  # the commit whose tree goes in; empty for the checkout's files
if [ -n "$requested" ]; then
  version=$requested
  tree=$(release_commit "$version")
  day=$(git show "$tree:CHANGELOG.md" | release_day "$version")
  [ -n "$day" ] || fail "the commit $tree of $version has no \"## $version — YYYY-MM-DD\" in CHANGELOG.md"
  date=$(date -u -d "$day" +%s)
else
  release=$(sed -nE 's/^## ([0-9][0-9.]*) — ([0-9]{4}-[0-9]{2}-[0-9]{2})$/\1 \2/p' CHANGELOG.md | head -1)
  [ -n "$release" ] || fail "CHANGELOG.md has no \"## VERSION — YYYY-MM-DD\" heading"
  read -r version day <<<"$release"
  top=$(grep -m1 '^## ' CHANGELOG.md)
  if [ "$top" = "## Unreleased" ]; then
    last=$(git log -1 --format=%H -- "${UPSTREAM[@]}")
    date=$(git log -1 --format=%ct "$last")
    version="$version+git$(date -u -d "@$date" +%Y%m%d).$(git rev-parse --short=7 "$last")"
  else
    date=$(date -u -d "$day" +%s)
    if [ -z "$(listed "$version")" ]; then
      project=$(sed -n 's/^project(crossword VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
      [ "$project" = "$version" ] ||
        fail "CHANGELOG.md's newest release $version is not in packaging/releases, and CMakeLists.txt names $project"
      tree=$(git rev-parse HEAD)
      echo "make_orig: $version is not in packaging/releases yet: the release being cut, at $(git rev-parse --short HEAD)" >&2
    else
      tree=$(release_commit "$version")
      git diff --quiet "$tree" -- "${COMPARED[@]}" ||
        fail "the upstream files differ from those of $version (commit $(git rev-parse --short "$tree")), but CHANGELOG.md names no new version: add the changes under \"## Unreleased\" or a new release"
    fi
  fi
fi
if [ "$print_version_only" -eq 1 ]; then
  echo "$version $date"
  exit 0
fi

mkdir -p "$out"
out=$(cd "$out" && pwd -P)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$NAME-$version"
mkdir "$scratch/$prefix"
if [ -n "$tree" ]; then
  git archive --format=tar "$tree" -- "${UPSTREAM[@]}" | tar -xf - -C "$scratch/$prefix"
else
  changed=$(git status --porcelain --untracked-files=no -- "${UPSTREAM[@]}")
  [ -z "$changed" ] || echo "make_orig: warning: the tarball holds uncommitted changes:"$'\n'"$changed" >&2
  git ls-files -z -- "${UPSTREAM[@]}" |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$scratch/$prefix"
fi
tarball="$out/${NAME}_$version.orig.tar.xz"
tar -C "$scratch" --format=gnu --sort=name --mtime="@$date" --owner=0 --group=0 --numeric-owner \
  --mode=u+rw,go=rX,u-s,g-s -cf - "$prefix" | xz -6 -T1 >"$tarball.new"
mv "$tarball.new" "$tarball"
echo "$tarball"

#!/usr/bin/env bash
# Cuts release VERSION from a clean checkout whose CHANGELOG.md begins with "## Unreleased", in
# two commits: the release itself (CMakeLists.txt's version, the CHANGELOG.md heading
# "## VERSION — YYYY-MM-DD" of today in UTC, debian/changelog's newest entry, UNRELEASED until
# then, as VERSION-1 for unstable, signed now), then the line "VERSION COMMIT" of that commit added to
# packaging/releases. Tags nothing and pushes nothing.
#
#   tools/cut_release.sh VERSION
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "cut_release: $*" >&2
  exit 1
}
version=${1:-}
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "give the version as MAJOR.MINOR.PATCH (given '$version')"
[ -z "$(git status --porcelain --untracked-files=no)" ] || fail "the checkout has uncommitted changes"
[ "$(grep -m1 '^## ' CHANGELOG.md)" = "## Unreleased" ] || fail "CHANGELOG.md does not begin with \"## Unreleased\""
! grep -q "^$version " packaging/releases || fail "packaging/releases names $version already"
newest=$(sed -nE 's/^## ([0-9][0-9.]*) — .*/\1/p' CHANGELOG.md | sed -n 1p)
if [ -n "$newest" ]; then
  dpkg --compare-versions "$version" gt "$newest" || fail "$version is not after the newest release $newest"
fi

day=$(date -u +%Y-%m-%d)
sed -i "0,/^## Unreleased\$/s//## $version — $day/" CHANGELOG.md
sed -i "s/^project(crossword VERSION [0-9.]* /project(crossword VERSION $version /" CMakeLists.txt
grep -q "^project(crossword VERSION $version " CMakeLists.txt || fail "CMakeLists.txt has no project(crossword VERSION ...) line"
# debian/changelog's newest entry, UNRELEASED while the release was prepared, becomes the
# release's: VERSION-1 for unstable, signed now, its text as it is.
[ "$(dpkg-parsechangelog -l debian/changelog -S Distribution)" = UNRELEASED ] ||
  fail "debian/changelog's newest entry is not UNRELEASED: write the release's entry first"
sed -i -E "1s/^([a-z0-9.+-]+) \([^)]*\) UNRELEASED;/\1 ($version-1) unstable;/" debian/changelog
sed -i -E "0,/^ -- (.*>)  .*\$/s//\ -- \1  $(LC_ALL=C date -u -R)/" debian/changelog
[ "$(dpkg-parsechangelog -l debian/changelog -S Version)" = "$version-1" ] || fail "debian/changelog could not be set to $version-1"
git commit -qm "Release $version" -- CHANGELOG.md CMakeLists.txt debian/changelog
release=$(git rev-parse HEAD)
echo "$version $release" >>packaging/releases
git commit -qm "packaging/releases: $version is $(git rev-parse --short "$release")" -- packaging/releases
echo "cut_release: $version is $release; packaging/releases names it in $(git rev-parse --short HEAD)"

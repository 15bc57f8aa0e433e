#!/usr/bin/env bash
# packaging/make_orig.sh and tools/cut_release.sh in a small repository of their own: a release
# cut in two commits gives one tarball, the same bytes from the cut, from the commit that lists
# it, by --release and from every later commit whose upstream files are the release's (a change
# to debian/ alone keeps them), whatever the umask and the files' times; a release is the tree
# packaging/releases names, never a side branch's; a snapshot name once the files changed under
# an "Unreleased" section; a refusal when they changed with no new version named, and for a
# version that is not listed or is retired; and never an untracked file.
#
#   make_orig_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
repo=$work/repo
mkdir -p "$repo/packaging" "$repo/debian" "$repo/src" "$repo/tools"
cp "$source_dir/packaging/make_orig.sh" "$repo/packaging/"
cp "$source_dir/tools/cut_release.sh" "$repo/tools/"
cd "$repo"
git init -q
git config user.name test
git config user.email test@example.invalid
commit() { git add -A && git commit -qm "$1"; }
make() { packaging/make_orig.sh "$@" 2>"$work/stderr"; }
refused() { # refused WHY ARGUMENT...: make_orig refuses, saying WHY
  local why=$1
  shift
  if make "$@" >/dev/null; then
    fail "make_orig $* made a tarball"
  else
    grep -q "$why" "$work/stderr" || fail "make_orig $* refused without saying \"$why\": $(cat "$work/stderr")"
  fi
}
printf '# Changes\n\n## Unreleased\n\n- First.\n' >CHANGELOG.md
echo 'project(crossword VERSION 0.0.0 LANGUAGES CXX)' >CMakeLists.txt
printf '# releases\n0.9.0 retired\n' >packaging/releases
echo 'int main() {}' >src/main.cpp
printf 'Source: davenfold-crossword\nMaintainer: Test <test@example.invalid>\n' >debian/control
printf 'davenfold-crossword (1.0.0-1) UNRELEASED; urgency=medium\n\n  * Initial release.\n\n -- Test <test@example.invalid>  Fri, 02 Jan 2026 00:00:00 +0000\n' >debian/changelog
commit "Work towards 1.0.0"
refused 'no "## VERSION — YYYY-MM-DD" heading' "$work/none"

tools/cut_release.sh 1.0.0 >/dev/null
day=$(date -u +%Y-%m-%d)
cut=$(git rev-parse HEAD~1)
[ "$(tail -1 packaging/releases)" = "1.0.0 $cut" ] || fail "packaging/releases does not name the cut: $(tail -1 packaging/releases)"
[ "$(git show "$cut:CMakeLists.txt")" = 'project(crossword VERSION 1.0.0 LANGUAGES CXX)' ] || fail "the cut's CMakeLists.txt: $(git show "$cut:CMakeLists.txt")"
git show "$cut:debian/changelog" | grep -q '^davenfold-crossword (1.0.0-1) unstable;' || fail "the cut's debian/changelog: $(git show "$cut:debian/changelog")"
first=$(make "$work/a" | tail -1)
[ "$(basename "$first")" = davenfold-crossword_1.0.0.orig.tar.xz ] || fail "the release's tarball is $(basename "$first")"
listing=$(tar -tvJf "$first")
grep -q " 0/0 .* $day 00:00 davenfold-crossword-1.0.0/src/main.cpp$" <<<"$listing" ||
  fail "the file is not owned by 0:0 and dated at the release's day: $listing"
! grep -q 'debian' <<<"$listing" || fail "the tarball holds debian/: $listing"
git checkout -q "$cut"
cmp -s "$first" "$(make "$work/cut" | tail -1)" || fail "the cut itself gives other bytes than the commit listing it"
git checkout -q -
cmp -s "$first" "$(make --release 1.0.0 "$work/by-name" | tail -1)" || fail "--release 1.0.0 gives other bytes"

# Debian's side changes, a file's time changes, an untracked file appears, another umask.
sed -i 's/1.0.0-1/1.0.0-2/' debian/changelog
commit "A Debian revision"
touch -d 2030-01-01 src/main.cpp
echo leftover >untracked.txt
second=$( (umask 077 && make "$work/b") | tail -1)
cmp -s "$first" "$second" || fail "a Debian revision, a new time, an untracked file or the umask changed the tarball"
! tar -tJf "$second" | grep -q untracked.txt || fail "the tarball holds an untracked file"
rm untracked.txt

# Upstream changes under "Unreleased": a snapshot after the release, named after its commit.
printf '# Changes\n\n## Unreleased\n\n- Second.\n\n## 1.0.0 — %s\n\n- First.\n' "$day" >CHANGELOG.md
echo 'int main() { return 0; }' >src/main.cpp
commit "Unreleased work"
expected="1.0.0+git$(date -u -d "@$(git log -1 --format=%ct)" +%Y%m%d).$(git rev-parse --short=7 HEAD)"
snapshot=$(make "$work/c" | tail -1)
[ "$(basename "$snapshot")" = "davenfold-crossword_$expected.orig.tar.xz" ] ||
  fail "the snapshot is $(basename "$snapshot"), not davenfold-crossword_$expected.orig.tar.xz"
cmp -s "$first" "$(make --release 1.0.0 "$work/later" | tail -1)" || fail "--release 1.0.0 at a later commit gives other bytes"

# Upstream changes with no new version named, and versions that have no tree: refused.
git checkout -q "HEAD~1" -- CHANGELOG.md
commit "Changes without a version"
refused "differ from those of 1.0.0" "$work/d"
refused "9.9.9 is not a release" --release 9.9.9 "$work/d"
refused "0.9.0 is retired" --release 0.9.0 "$work/d"

# A side branch names 1.1.0 first; the release is the merge that completed it, as listed.
git checkout -q -b side
printf '# Changes\n\n## 1.1.0 — 2026-02-03\n\n- Second.\n\n## 1.0.0 — %s\n\n- First.\n' "$day" >CHANGELOG.md
echo 'int main() { return 1; }' >src/main.cpp
commit "1.1.0 on a side branch"
git checkout -q -
git merge -q --no-ff -X theirs side -m "Merge the side branch" >/dev/null
echo 'int main() { return 2; }' >src/main.cpp
sed -i 's/VERSION 1.0.0/VERSION 1.1.0/' CMakeLists.txt
git commit -qam "1.1.0 completed"
merge=$(git rev-parse HEAD)
echo "1.1.0 $merge" >>packaging/releases
commit "packaging/releases: 1.1.0"
release=$(make --release 1.1.0 "$work/e" | tail -1)
[ "$(tar -xOJf "$release" davenfold-crossword-1.1.0/src/main.cpp)" = 'int main() { return 2; }' ] ||
  fail "1.1.0's tarball is not the listed commit's tree"
cmp -s "$release" "$(make "$work/f" | tail -1)" || fail "the checkout of 1.1.0 gives other bytes than --release 1.1.0"
# A release heading that packaging/releases does not name is only the cut's own.
sed -i 's/## 1.1.0 — 2026-02-03/## 1.2.0 — 2026-03-04\n\n- Third.\n\n## 1.1.0 — 2026-02-03/' CHANGELOG.md
commit "1.2.0 named, but not in CMakeLists.txt"
refused "1.2.0 is not in packaging/releases, and CMakeLists.txt names 1.1.0" "$work/g"

[ "$status" -ne 0 ] || echo "one tarball a version, from the listed tree, the same bytes every time; snapshots named; unnamed changes, unknown and retired versions refused"
exit "$status"

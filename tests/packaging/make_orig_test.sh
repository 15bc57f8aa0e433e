#!/usr/bin/env bash
# packaging/make_orig.sh in a small repository of its own: one tarball a version, the same bytes
# from every commit whose upstream files are the release's (a change to debian/ alone keeps
# them), whatever the umask and the files' times; a snapshot name once the files changed under
# an "Unreleased" section; a refusal when they changed with no new version named; and never an
# untracked file.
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
mkdir -p "$repo/packaging" "$repo/debian" "$repo/src"
cp "$source_dir/packaging/make_orig.sh" "$repo/packaging/"
cd "$repo"
git init -q
git config user.name test
git config user.email test@example.invalid
commit() { git add -A && git commit -qm "$1"; }
printf '# Changes\n\n## 1.0.0 — 2026-01-02\n\n- First.\n' >CHANGELOG.md
echo 'int main() {}' >src/main.cpp
echo 'crossword (1.0.0-1) unstable; urgency=medium' >debian/changelog
commit "1.0.0"
make() { packaging/make_orig.sh "$@" 2>"$work/stderr"; }

first=$(make "$work/a" | tail -1)
[ "$(basename "$first")" = crossword_1.0.0.orig.tar.xz ] || fail "the release's tarball is $(basename "$first")"
listing=$(tar -tvJf "$first")
grep -q ' 0/0 .* 2026-01-02 00:00 crossword-1.0.0/src/main.cpp$' <<<"$listing" ||
  fail "the file is not owned by 0:0 and dated at the release's day: $listing"
! grep -q 'debian' <<<"$listing" || fail "the tarball holds debian/: $listing"

# Debian's side changes, a file's time changes, an untracked file appears, another umask.
echo 'crossword (1.0.0-2) unstable; urgency=medium' >debian/changelog
commit "A Debian revision"
touch -d 2030-01-01 src/main.cpp
echo leftover >untracked.txt
second=$( (umask 077 && make "$work/b") | tail -1)
cmp -s "$first" "$second" || fail "a Debian revision, a new time, an untracked file or the umask changed the tarball"
! tar -tJf "$second" | grep -q untracked.txt || fail "the tarball holds an untracked file"
rm untracked.txt

# Upstream changes under "Unreleased": a snapshot after the release, named after its commit.
printf '# Changes\n\n## Unreleased\n\n- Second.\n\n## 1.0.0 — 2026-01-02\n\n- First.\n' >CHANGELOG.md
echo 'int main() { return 0; }' >src/main.cpp
commit "Unreleased work"
expected="1.0.0+git$(date -u -d "@$(git log -1 --format=%ct)" +%Y%m%d).$(git rev-parse --short=7 HEAD)"
snapshot=$(make "$work/c" | tail -1)
[ "$(basename "$snapshot")" = "crossword_$expected.orig.tar.xz" ] ||
  fail "the snapshot is $(basename "$snapshot"), not crossword_$expected.orig.tar.xz"

# Upstream changes with no new version named: refused.
printf '# Changes\n\n## 1.0.0 — 2026-01-02\n\n- First.\n' >CHANGELOG.md
commit "Changes without a version"
if make "$work/d" >/dev/null; then
  fail "a tarball named 1.0.0 was made from files that are not 1.0.0's"
else
  grep -q "differ from those of 1.0.0" "$work/stderr" || fail "the refusal does not say why: $(cat "$work/stderr")"
fi

# A new release of those files: its own name again.
printf '# Changes\n\n## 1.1.0 — 2026-02-03\n\n- Second.\n\n## 1.0.0 — 2026-01-02\n\n- First.\n' >CHANGELOG.md
commit "1.1.0"
release=$(make "$work/e" | tail -1)
[ "$(basename "$release")" = crossword_1.1.0.orig.tar.xz ] || fail "the new release's tarball is $(basename "$release")"

[ "$status" -ne 0 ] || echo "one tarball a version, the same bytes every time; snapshots named, unnamed changes refused"
exit "$status"

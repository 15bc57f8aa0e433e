#!/usr/bin/env bash
# The README's table of what the set-up installs is what tools/ensure_packages.sh holds: for
# every *_PACKAGES list, a row "| `LIST` | `SCRIPT`, ... | package, ... |" naming exactly the
# list's packages, in its order, and exactly the scripts that install that list.
#
#   set_up_packages_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
# shellcheck source=tools/ensure_packages.sh
source tools/ensure_packages.sh
scripts=(run.sh test.sh .ci/run tools/*.sh)
status=0
fail() {
  echo "FAIL: $*"
  status=1
}
lists=$(sed -nE 's/^([A-Z_]+_PACKAGES)=\(.*/\1/p' tools/ensure_packages.sh)
[ -n "$lists" ] || { echo "FAIL: no *_PACKAGES list in tools/ensure_packages.sh"; exit 1; }
for list in $lists; do
  declare -n packages=$list
  # How a script that installs the list names it: "${LIST[@]}".
  use="\${$list""[@]}"
  installers=$(grep -lF "$use" "${scripts[@]}" | grep -vx tools/ensure_packages.sh | sed 's|^\./||' | sort)
  expected_packages="${packages[*]}"
  expected_packages=${expected_packages// /, }
  row=$(grep -E "^\| \`$list\` \|" README.md || true)
  if [ -z "$row" ]; then
    named=""
    for script in $installers; do named+="${named:+, }\`$script\`"; done
    fail "README.md has no row for $list: | \`$list\` | $named | $expected_packages |"
    continue
  fi
  listed_packages=$(awk -F' \\| ' '{ print $3 }' <<<"$row" | sed 's/ |$//')
  [ "$listed_packages" = "$expected_packages" ] ||
    fail "README.md lists for $list \"$listed_packages\", tools/ensure_packages.sh holds \"$expected_packages\""
  listed_scripts=$(awk -F' \\| ' '{ print $2 }' <<<"$row" | tr -d '`' | sed 's/, /\n/g' | sed 's|^\./||' | sort)
  [ "$listed_scripts" = "$installers" ] ||
    fail "README.md says $list is installed by $(echo "$listed_scripts" | paste -sd' '), but it is by $(echo "$installers" | paste -sd' ')"
done
# shellcheck disable=SC2016  # the backquotes are the Markdown's
rows=$(grep -oE '^\| `[A-Z_]+_PACKAGES` \|' README.md | tr -d '|` ')
for row in $rows; do
  grep -qx "$row" <<<"$lists" || fail "README.md has a row for $row, which tools/ensure_packages.sh does not define"
done
[ "$status" -ne 0 ] || echo "README.md lists every package list of tools/ensure_packages.sh as it is"
exit "$status"

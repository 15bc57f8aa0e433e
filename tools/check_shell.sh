#!/usr/bin/env bash
# Fails when shellcheck, at its default level, has anything to say of a shell script of the
# tree: every *.sh file and every file that starts as a shell script (#! ... sh, or a
# "# shellcheck shell=" directive for a file that is sourced). .shellcheckrc lets it follow the
# files a script sources.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts=()
while IFS= read -r -d '' file; do
  case "$file" in
    *.sh) scripts+=("$file") ;;
    *) if head -n1 "$file" 2>/dev/null | grep -qE '^(#!.*[/ ](ba|da)?sh\b|# shellcheck shell=)'; then scripts+=("$file"); fi ;;
  esac
done < <(git ls-files -z)
shellcheck "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} shell scripts, no findings"

#!/usr/bin/env bash
# Makes the golden pictures of the tests anew with crossword-replay, one for each screen that
# tests/golden/screens.txt names. Look at every picture before committing it: the tests trust
# it.
#
#   tools/update_goldens.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
replay="$(cd "${1:-$top/build}" && pwd)/src/crossword-replay"
golden="$top/tests/golden"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
while read -r name keys; do
  case "$name" in '' | '#'*) continue ;; esac
  rm -rf "${scratch:?}"/*
  # One run of the tool for each part of the keys between "then"s, in the same folder.
  read -ra tokens <<<"$keys"
  run=()
  for token in "${tokens[@]}" "then"; do
    if [ "$token" != "then" ]; then
      run+=("$token")
      continue
    fi
    rm -f "$scratch"/final.*
    (cd "$scratch" && "$replay" "${run[@]}" >/dev/null) || [ $? -eq 3 ]
    run=()
  done
  cp "$scratch/final.png" "$golden/$name.png"
  for text in txt attr; do
    rm -f "$golden/$name.$text"
    [ ! -e "$scratch/final.$text" ] || cp "$scratch/final.$text" "$golden/$name.$text"
  done
  echo "wrote tests/golden/$name.png"
done <"$golden/screens.txt"

#!/usr/bin/env bash
# Makes the README's pictures with crossword-replay, in a scratch folder away from any saved game.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
replay="$top/build/src/crossword-replay"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$top/docs"
cd "$scratch"
"$replay" --out "$scratch" shot:title Space shot:board \
  w Right a Right i Right t Left Left Left Down Left c Right h Right i Right d Right e shot:board_play \
  "\\" shot:solution Space Esc n >/dev/null
for picture in title board board_play solution; do
  cp "$scratch/$picture.png" "$top/docs/$picture.png"
  echo "wrote docs/$picture.png"
done

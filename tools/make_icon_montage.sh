#!/usr/bin/env bash
# Draws docs/icon_sizes.png: the desktop icon at every size it is installed at, on a light and
# on a dark background, above the icons of three of Debian's games at the same sizes (GNOME
# Mines, Sudoku and Four-in-a-row, as their packages install them), to look at how the icon
# reads beside its neighbours in a menu.
#
#   tools/make_icon_montage.sh [BUILD_DIR]     (default: build)
#
# BUILD_DIR is a configured build; its icons are made first. A scalable icon is drawn at each
# size by rsvg-convert; a PNG icon is taken at its size, or the largest one scaled down where
# its package has none. Installs ImageMagick, rsvg-convert and the three games when they are
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/ensure_packages.sh
source tools/ensure_packages.sh
ensure_packages "${MONTAGE_PACKAGES[@]}"
build=${1:-build}
readonly SIZES=(16 24 32 48 64 128 256)
readonly NEIGHBOURS=(org.gnome.Mines org.gnome.Sudoku org.gnome.Four-in-a-row)
readonly HICOLOR=/usr/share/icons/hicolor
readonly GAP=12

cmake --build "$build" --target crossword_icons >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

neighbour() { # neighbour NAME SIZE OUT
  local file=$HICOLOR/$2x$2/apps/$1.png larger
  if [ -f "$file" ]; then cp "$file" "$3" && return 0; fi
  file=$HICOLOR/scalable/apps/$1.svg
  if [ -f "$file" ]; then rsvg-convert -w "$2" -h "$2" -o "$3" "$file" && return 0; fi
  larger=$(find "$HICOLOR" -path "$HICOLOR/*x*/apps/$1.png" 2>/dev/null | sort -t/ -k6 -V | tail -1)
  if [ -n "$larger" ]; then convert "$larger" -resize "$2x$2" "$3" && return 0; fi
  echo "make_icon_montage: no $1 icon at $2 pixels" >&2
  exit 1
}

# One row: the icons at every size, each centred on the bottom line of a slot of the largest.
row() { # row OUT ICON_FOR_SIZE...
  local out=$1 slot=$((SIZES[-1] + GAP)) cells=() i=0
  shift
  for icon in "$@"; do
    convert -size "$((SIZES[i] + GAP))x$slot" xc:none "$icon" -gravity south -geometry +0+$((GAP / 2)) -composite +repage \
      "$work/cell-$i.png"
    cells+=("$work/cell-$i.png")
    i=$((i + 1))
  done
  convert "${cells[@]}" +repage +append +repage "$out"
}

rows=()
ours=()
for size in "${SIZES[@]}"; do ours+=("$build/packaging/icons/crossword-$size.png"); done
row "$work/row-crossword.png" "${ours[@]}"
rows+=("$work/row-crossword.png")
for name in "${NEIGHBOURS[@]}"; do
  files=()
  for size in "${SIZES[@]}"; do
    neighbour "$name" "$size" "$work/$name-$size.png"
    files+=("$work/$name-$size.png")
  done
  row "$work/row-$name.png" "${files[@]}"
  rows+=("$work/row-$name.png")
done
convert "${rows[@]}" +repage -append +repage "$work/icons.png"
convert "$work/icons.png" -background '#f2f2f2' -flatten "$work/light.png"
convert "$work/icons.png" -background '#2b2b2b' -flatten "$work/dark.png"
convert "$work/light.png" "$work/dark.png" +repage +append +repage docs/icon_sizes.png
echo "wrote docs/icon_sizes.png"

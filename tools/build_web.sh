#!/usr/bin/env bash
# Builds the game as a web page: OUTDIR/crossword.html (default build-web/), one file that
# opens from disk in a browser, and OUTDIR/site/, the page to serve from a web server:
# index.html with its script and wasm, a web app manifest, the icons and a service worker that
# keeps the page for offline play and brings a new version cleanly, each text file also gzipped for servers that send
# pre-compressed files. The icons and the favicon come from the desktop icons' art (a native
# build of the icon tool in OUTDIR/native, unless CROSSWORD_WEB_ICONS names their folder).
#
# Installs what it needs first (emscripten, binaryen); with --no-install, as the tests run it,
# fails instead in one line naming what is missing.
#
#   tools/build_web.sh [--no-install] [OUTDIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
install=1
if [ "${1:-}" = "--no-install" ]; then
  install=0
  shift
fi
out=$(realpath -m "${1:-$root/build-web}")
source "$root/tools/ensure_packages.sh"
if [ "$install" = 1 ]; then
  ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_BUILD_PACKAGES[@]}"
else
  require_packages "${BUILD_PACKAGES[@]}" "${WEB_BUILD_PACKAGES[@]}"
fi
jobs=${CROSSWORD_BUILD_JOBS:-6}

# The icons, drawn natively from the title page as the desktop's are; CROSSWORD_WEB_ICONS names
# a folder where a native build drew them already (the tests' build does).
icons=${CROSSWORD_WEB_ICONS:-}
if [ -z "$icons" ]; then
  cmake -S "$root" -B "$out/native" -DCMAKE_BUILD_TYPE=Release -DCROSSWORD_TESTS=OFF -DCROSSWORD_BENCHMARKS=OFF \
    >/dev/null
  cmake --build "$out/native" --target crossword_web_icons -j"$jobs" >/dev/null
  icons=$out/native/packaging/web-icons
fi

# Debian's emscripten finds its JavaScript modules through NODE_PATH, and runs Debian's node,
# which may not be the one first on PATH.
export NODE_PATH=/usr/share/nodejs
export EM_NODE_JS=/usr/bin/node
# Debian's emscripten runs with Debian's python3, not the one first on PATH.
export EMSDK_PYTHON=/usr/bin/python3

emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
cmake --build "$out/cmake" --target crossword_page crossword_site -j"$jobs"
built=$out/cmake/src/platform/web

# The favicon inside the page (a served page would otherwise ask for /favicon.ico).
favicon="<link rel=\"icon\" type=\"image/png\" href=\"data:image/png;base64,$(base64 -w0 "$icons/crossword-32.png")\">"
with_favicon() { sed "s|<link rel=\"icon\" href=\"data:,\">|$favicon$1|" "$2"; }
with_favicon "" "$built/crossword.html" >"$out/crossword.html"

site=$out/site
rm -rf "$site"
mkdir -p "$site"
with_favicon '\n<link rel="manifest" href="manifest.webmanifest">' "$built/site/index.html" >"$site/index.html"
cp "$built/site/index.js" "$built/site/index.wasm" "$root/src/platform/web/manifest.webmanifest" "$site/"
cp "$icons/crossword-192.png" "$site/icon-192.png"
cp "$icons/crossword-512.png" "$site/icon-512.png"
version=$(sed -n 's/^project(crossword VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# The build's id, over its version and what it serves, carried by the page, its script and its
# wasm (in a custom section "crossword-build" at its end: id 0, 28 bytes, a name of 15), so that
# a page can tell that its files are of one build.
build_id=$( (echo "$version" && cd "$site" && cat index.html index.js index.wasm manifest.webmanifest icon-192.png \
  icon-512.png) | sha256sum | cut -c1-12)
sed -i "s|@BUILD@|$build_id|g" "$site/index.html" "$site/index.js" "$out/crossword.html"
printf '\0\034\017crossword-build%s' "$build_id" >>"$site/index.wasm"
# The script and the wasm go under names of their build, which the page asks for: no cache
# can hand a new page an old build's script or wasm under an address it already holds. A new
# build copied over the folder leaves the old build's two files beside it for pages still open.
script=index.$build_id.js
wasm=index.$build_id.wasm
mv "$site/index.js" "$site/$script"
mv "$site/index.wasm" "$site/$wasm"
# A script not there yet (an upload under way) is waited for, as loadAgain in page_update.js
# waits for a wasm that is not.
retry="document.getElementById('loading').textContent='This site is being updated; the page tries again in 5 s.';"
retry+="setTimeout(function(){location.reload()},5000)"
sed -i "s|src=\"index.js\"|src=\"$script\" onerror=\"$retry\"|" "$site/index.html"
grep -q "src=\"$script\"" "$site/index.html" || { echo "index.html loads no index.js to rename" >&2; exit 1; }
kept=(./ index.html "$script" "$wasm" manifest.webmanifest icon-192.png icon-512.png)
files=$(printf "'%s', " "${kept[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@BUILD@|$build_id|" -e "s|@FILES@|${files%, }|" \
  "$root/src/platform/web/service_worker.js" >"$site/sw.js"
for file in index.html "$script" "$wasm" manifest.webmanifest sw.js; do
  gzip -9 -n -k "$site/$file"
done
echo "$out/crossword.html ($(stat -c %s "$out/crossword.html") bytes), $site/"

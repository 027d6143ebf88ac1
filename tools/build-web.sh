#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site: our page, the WebAssembly, its
# JavaScript and the packed content. The C libraries are built for WebAssembly once from Debian's
# source packages and kept in build-web/libs-<versions>, reused until a package's version changes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=${RAILRUN_WEB_JOBS:-$(nproc)}
# Debian's emscripten runs its tools on the machine's node, which may not be Debian's own.
export NODE_PATH=/usr/share/nodejs

packages=(zlib libpng1.6 libjpeg-turbo sqlite3 bullet freetype libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image)
folders=(zlib libpng libjpeg-turbo sqlite bullet freetype SDL2 SDL2_ttf SDL2_mixer SDL2_image)
versions=""
for p in "${packages[@]}"; do
  v=$(apt-cache showsrc --only-source "$p" | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  [ -n "$v" ] || { echo "build-web: no source package $p (is deb-src in the apt sources?)" >&2; exit 1; }
  versions+="$p=$v "
done
key=$( (echo "$versions"; cat tools/web/libs/CMakeLists.txt) | sha256sum | cut -c1-16)
libs=$PWD/build-web/libs-$key
if [ ! -f "$libs/done" ]; then
  echo "Building the libraries for WebAssembly from Debian's sources ($versions)"
  rm -rf build-web/libs-* build-web/libs-src
  src=$PWD/build-web/libs-src
  mkdir -p "$src"
  (
    cd "$src"
    for i in "${!packages[@]}"; do
      mkdir "unpack-$i"
      (cd "unpack-$i" && apt-get source -qq --only-source "${packages[$i]}" >/dev/null 2>&1) ||
        { echo "build-web: apt-get source ${packages[$i]} failed" >&2; exit 1; }
      mv "unpack-$i"/*/ "${folders[$i]}"
      rm -rf "unpack-$i"
    done
    # SQLite's single-file form is generated from its sources by host tools.
    cd sqlite && ./configure --disable-tcl -q >/dev/null && make -s sqlite3.c >/dev/null
  )
  emcmake cmake -S tools/web/libs -B build-web/libs-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRAILRUN_LIBS_SOURCES="$src" -DCMAKE_INSTALL_PREFIX="$libs" >/dev/null
  cmake --build build-web/libs-build -j"$jobs"
  cmake --install build-web/libs-build >/dev/null
  rm -rf "$src" build-web/libs-build
  touch "$libs/done"
fi

# The sounds and the sprite sheet are made by the desktop build's tools.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target game_sounds ui_sprites >/dev/null

emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAILRUN_WERROR=ON -DRAILRUN_TESTS=OFF \
  -DRAILRUN_UNITY=ON -DRAILRUN_WEB_LIBS="$libs" -DRAILRUN_WEB_GENERATED_CONTENT="$PWD/build/content" -DRAILRUN_WEB_SITE="$PWD/build-web/site" >/dev/null
cmake --build build-web/game -j"$jobs" --target railrun -- -k 0
echo "Site: build-web/site ($(du -sh build-web/site | cut -f1)); serve it with tools/run.sh --web"

#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent and non-interactive; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ clang-14 libclang-rt-14-dev llvm-14 lld pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev libjpeg-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev libnotify-dev
  nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  python3
  xvfb xauth mesa-utils fonts-dejavu-core
  # The browser build (tools/build-web.sh) and its test: the libraries come from source packages.
  emscripten chromium dpkg-dev tcl
)

# Node and npm for the browser test, unless the machine has its own.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# apt-get source needs the source lines beside the binary ones.
sources=/etc/apt/sources.list.d/debian.sources
need_update=""
if [ -f "$sources" ] && ! grep -q '^Types:.*deb-src' "$sources"; then
  $SUDO sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
  need_update=1
elif [ ! -f "$sources" ] && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | $SUDO tee -a /etc/apt/sources.list >/dev/null
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$need_update" ] && exit 0

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
[ ${#missing[@]} -eq 0 ] || $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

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
  python3
  xvfb xauth mesa-utils fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

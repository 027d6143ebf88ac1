#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAILRUN_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target railrun
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/railrun "$@"
fi
echo "No display found: running headless."
exec build/railrun --headless --seconds 60 "$@"

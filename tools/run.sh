#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display; otherwise headless, with
# the autopilot playing level 1 and the result printed. With --web [PORT], the browser version
# is built and served on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  # The browser version: built into build-web/site and served on this machine only.
  tools/build-web.sh
  (cd tools/web-test && npm ci --no-audit --no-fund --silent)
  exec node tools/web-test/serve.js build-web/site "${2:-8080}"
fi
# The build folder is shared with tools/test.sh: only the game is built here, and the folder's
# settings (tests included) are left as they are.
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)" --target railrun
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/railrun "$@"
fi
if [ $# -eq 0 ]; then
  set -- --level 1 --train 1
fi
echo "No display found: running headless, the autopilot driving ($*)."
# The autopilot's results go to a scratch folder, not into the player's saved progress.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
summary=$(build/railrun --headless --autoplay --data-dir "$scratch" "$@" 2>/dev/null | tail -n 1)
echo "$summary"
result=$(sed -n 's/.*"result":"\([A-Za-z]*\)".*/\1/p' <<<"$summary")
stars=$(sed -n 's/.*"stars":\([0-9]*\).*/\1/p' <<<"$summary")
echo "Result: ${result:-unknown}, ${stars:-0} of 3 stars."
[ "$result" = "LevelComplete" ]

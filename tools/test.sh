#!/usr/bin/env bash
# Builds everything and runs every test (the command CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# No include may go up the game's layers or into the engine's internals.
tools/check-layers.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAILRUN_WERROR=ON -DRAILRUN_TESTS=ON -DRAILRUN_UNITY=ON >/dev/null
cmake --build build -j"$jobs"
# Every header of the engine and the game compiles on its own.
cmake --build build -j"$jobs" --target railrun_header_check

# The same sources with clang, AddressSanitizer and UndefinedBehaviorSanitizer: clang's warnings,
# the whole test suite once more, and the fuzz targets (fuzz/).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DRAILRUN_WERROR=ON -DCMAKE_CXX_COMPILER=clang++-14 -DRAILRUN_TESTS=ON -DRAILRUN_FUZZ=ON -DRAILRUN_UNITY=ON >/dev/null
cmake --build build-asan -j"$jobs"

# Rendering tests need a display: use a virtual one when there is none.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  sleep 1
fi

# The tests of a shard run in a shuffled order; the same commit always gets the same order.
GTEST_RANDOM_SEED=$(( 16#$(git rev-parse --short=4 HEAD 2>/dev/null || echo 1) % 99999 + 1 ))
export GTEST_RANDOM_SEED
echo "Test order seed: $GTEST_RANDOM_SEED (GTEST_RANDOM_SEED)"

# Nothing a test starts may reach the real per-user data folder.
for dir in build build-asan; do
  mkdir -p "$dir/test-data"
  XDG_DATA_HOME="$PWD/$dir/test-data" ctest --test-dir "$dir" --output-on-failure -j"$jobs" --timeout 600
done

# The browser version, built with Emscripten (the libraries for WebAssembly are built once and
# kept in build-web) and played once through in headless chromium (tools/web-test).
tools/build-web.sh
(cd tools/web-test && npm ci --no-audit --no-fund --silent && node web-test.js ../../build-web/site ../../build-web/test-output ../../build/tools/maker-server)

# Every reader of outside input, fuzzed for a bounded time (tools/fuzz.sh build-asan 600 runs longer).
tools/fuzz.sh build-asan "${RAILRUN_FUZZ_SECONDS:-30}"

#!/usr/bin/env bash
# Runs every fuzz target side by side for a bounded time and says how each went.
#
#   tools/fuzz.sh [BUILD_DIR] [SECONDS]      defaults: build-asan 30
#
# BUILD_DIR is a clang build configured with -DRAILRUN_FUZZ=ON (tools/test.sh makes one). Each
# fuzz/<name>.cpp is the target BUILD_DIR/fuzz/fuzz_<name>; its corpus, BUILD_DIR/fuzz/corpus/<name>,
# starts from the files of the folders on its "// Seeds:" line and grows from run to run. All
# targets run at once for SECONDS of wall time. A finding (crash, leak, undefined behaviour,
# broken check, input slower than 30 s or over 1 GB) is kept as BUILD_DIR/fuzz/findings/<name>/*
# and makes the run fail; BUILD_DIR/fuzz/fuzz_<name> <file> replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-30}
out="$build/fuzz"
[ -d "$out" ] || { echo "fuzz.sh: no fuzz targets in $build (configure it with -DRAILRUN_FUZZ=ON)" >&2; exit 2; }

export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"

names=()
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  names+=("$name")
  seeds="$out/seeds/$name"
  rm -rf "$seeds" "$out/findings/$name"
  mkdir -p "$seeds" "$out/corpus/$name" "$out/findings/$name"
  for from in $(sed -n 's|^// Seeds:||p' "$src" | head -1); do
    find "$from" -type f -exec cp -t "$seeds" {} +
  done
  "$out/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name/" "$out/corpus/$name" "$seeds" >"$out/$name.log" 2>&1 &
done
wait || true

failed=0
for name in "${names[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)
  corpus=$(find "$out/corpus/$name" -type f | wc -l)
  if [ -n "$(ls -A "$out/findings/$name")" ]; then
    failed=1
    echo "fuzz_$name: ${runs:-?} runs, FINDING: $(ls "$out/findings/$name" | tr '\n' ' ')(log: $out/$name.log)"
    grep -m1 -E "ERROR: |runtime error|==ERROR|deadly signal" "$out/$name.log" || true
  else
    echo "fuzz_$name: ${runs:-?} runs in ${seconds} s, corpus of $corpus, no finding"
  fi
done
exit $failed

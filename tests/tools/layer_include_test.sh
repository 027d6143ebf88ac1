#!/usr/bin/env bash
# Preprocesses one-line files with a layer's own include flags: its own header must be found,
# each header of a layer it may not use must not be.
# Usage: layer_include_test.sh COMPILER OWN_HEADER "FORBIDDEN_HEADER..." -I...
set -uo pipefail
compiler="$1" own="$2" forbidden="$3"
shift 3

preprocess() {
  local header="$1"
  shift
  printf '#include "%s"\n' "$header" | "$compiler" -std=c++20 -E -x c++ "$@" - -o /dev/null 2>&1
}

failures=0
if ! out=$(preprocess "$own" "$@"); then
  echo "FAIL: $own is not found with its own layer's flags:"
  echo "$out" | head -5
  failures=1
fi
for header in $forbidden; do
  if out=$(preprocess "$header" "$@"); then
    echo "FAIL: $header is found, though it lies in a layer this one may not use"
    failures=1
  elif ! grep -qiE "no such file|file not found" <<<"$out"; then
    echo "FAIL: $header fails for another reason than not being found:"
    echo "$out" | head -5
    failures=1
  fi
done
exit $failures

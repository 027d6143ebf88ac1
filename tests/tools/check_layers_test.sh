#!/usr/bin/env bash
# Runs the layer guard (its path is the first argument) on small made-up trees: each case
# alone, then all of them in one tree, checking the exit code and every line it prints.
set -uo pipefail
guard="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# including file | include ("<...>" as written, else quoted) | what the guard must print (empty: allowed)
cases=$(cat <<'TABLE'
camera/View.cpp|train/Train.h|
services/Stack.cpp|engine/World.h|
app/main.cpp|frontend/Menu.h|
tests/level/GameTest.cpp|GamePlayFixture.h|
engine/src/Physics.cpp|physics/State.h|
train/Train.cpp|level/Level.h|train/Train.cpp:2: #include "level/Level.h" — train may not include level
sound/Mix.cpp|languages/Text.h|sound/Mix.cpp:2: #include "languages/Text.h" — sound may not include languages
core/Globals.cpp|behaviours/Spin.h|core/Globals.cpp:2: #include "behaviours/Spin.h" — core may not include behaviours
engine/src/World.cpp|core/Globals.h|engine/src/World.cpp:2: #include "core/Globals.h" — engine may not include core
level/Game.cpp|../engine/src/WorldHooks.h|level/Game.cpp:2: #include "../engine/src/WorldHooks.h" — level may not include engine/src
tests/engine/HookTest.cpp|engine/src/WorldHooks.h|tests/engine/HookTest.cpp:2: #include "engine/src/WorldHooks.h" — tests may not include engine/src
track/Rail.cpp|<train/Train.h>|track/Rail.cpp:2: #include <train/Train.h> — track may not include train
bench/frame.cpp|<engine/src/World.h>|bench/frame.cpp:2: #include <engine/src/World.h> — bench may not include engine/src
level/Run.cpp|engine/platform/Runner.h|level/Run.cpp:2: #include "engine/platform/Runner.h" — level may not include engine/platform
engine/include/engine/input/Input.h|<engine/platform/InputRecorder.h>|engine/include/engine/input/Input.h:2: #include <engine/platform/InputRecorder.h> — engine may not include engine/platform
engine/platform/include/engine/platform/Runner.h|core/GlobalVariables.h|engine/platform/include/engine/platform/Runner.h:2: #include "core/GlobalVariables.h" — engine/platform may not include core
engine/src/input/InputSystem.cpp|engine/platform/InputRecorder.h|
app/main.cpp|<engine/platform/Runner.h>|
fuzz/scene.cpp|level/ThemeScene.h|
fuzz/scene.cpp|engine/src/WorldHooks.h|fuzz/scene.cpp:2: #include "engine/src/WorldHooks.h" — fuzz may not include engine/src
TABLE
)

failures=0
# Writes one case's files into a tree: the including file (the include on line 2) and its target.
plant() {
  local tree="$1" file="$2" include="$3" written="\"$3\""
  if [[ "$include" == \<* ]]; then
    written="$include"
    include="${include:1:-1}"
  fi
  mkdir -p "$tree/$(dirname "$file")"
  printf '// made up\n#include %s\n' "$written" >"$tree/$file"
  local target
  target=$(realpath -m "$tree/$(dirname "$file")/$include")
  case "$include" in
    */*) [ -e "$target" ] || target="$tree/$include" ;;
  esac
  mkdir -p "$(dirname "$target")"
  touch "$target"
}
# Runs the guard on a tree and compares its exit code and output with what is expected.
check() {
  local name="$1" tree="$2" expected="$3" output code want=0
  output=$(bash "$guard" "$tree")
  code=$?
  [ -n "$expected" ] && want=1
  if [ "$code" -ne "$want" ] || [ "$output" != "$expected" ]; then
    printf 'FAIL %s: exit %s (wanted %s)\n--- printed\n%s\n--- wanted\n%s\n' "$name" "$code" "$want" "$output" "$expected"
    failures=$((failures + 1))
  fi
}

all="$work/all"
expectedAll=""
n=0
while IFS='|' read -r file include message; do
  n=$((n + 1))
  plant "$work/case$n" "$file" "$include"
  check "$file includes $include" "$work/case$n" "$message"
  plant "$all" "$file" "$include"
  [ -n "$message" ] && expectedAll+="$message"$'\n'
done <<<"$cases"
check "all cases in one tree" "$all" "$(printf '%s' "$expectedAll" | sort)"

total=$((n + 1))
echo "$((total - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

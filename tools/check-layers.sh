#!/usr/bin/env bash
# Fails when an #include goes up the game's layers or into the engine's internals.
# Usage: tools/check-layers.sh [root]   (default: this repository)
#
# Layers, lowest first; a folder may include itself, the engine's public headers and the
# folders below it: engine; core; sound and languages (siblings, not each other); services;
# behaviours; track; train; camera; level; frontend; app. tests, bench, fuzz and tools may include
# any of them (tests also their own relative paths). Only engine/ may include engine/src. The
# engine's platform part (engine/platform: start-up, the frame runner, test hooks) is for
# engine/src, app, tests, bench, fuzz and tools only; the engine's game-facing headers and the
# game never include it. Both quoted and <...> includes are checked; the build's include roots
# enforce the same layers, this gives the readable message.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if ! cd "$root" 2>/dev/null; then
  echo "check-layers: no such folder: $root" >&2
  exit 2
fi

folders=(engine core sound languages services behaviours track train camera level frontend app tests bench fuzz tools)
present=()
for f in "${folders[@]}"; do
  if [ -d "$f" ]; then present+=("$f"); fi
done
[ ${#present[@]} -eq 0 ] && exit 0

sources=$(mktemp)
trap 'rm -f "$sources"' EXIT
find "${present[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort >"$sources"

# Each include line as file:line:text; the awk program gets the list of files first.
xargs -d '\n' -r grep -nH -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' <"$sources" |
  awk -v sources="$sources" '
    BEGIN {
      while ((getline f < sources) > 0) exists[f] = 1
      # A game folder may include those of lower rank; sound and languages share one.
      n = split("core:1 sound:2 languages:2 services:3 behaviours:4 track:5 train:6 camera:7 level:8 frontend:9 app:10",
                layers, " ")
      for (i = 1; i <= n; i++) {
        split(layers[i], pair, ":")
        rank[pair[1]] = pair[2] + 0
      }
      # Folders outside the game that build on all of it.
      split("tests bench fuzz tools", names, " ")
      for (i in names) outside[names[i]] = 1
      bad = 0
    }
    # Collapses "." and ".." in a relative path.
    function normalise(path,    parts, out, n, k, i) {
      n = split(path, parts, "/")
      k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        out[++k] = parts[i]
      }
      path = ""
      for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
      return path
    }
    # The layer a path lies in: engine/src, engine/platform, engine, a game folder, tests,
    # bench, fuzz, tools, or "".
    function layerOf(path,    top) {
      if (path ~ /^engine\/src\//) return "engine/src"
      if (path ~ /^engine\/platform\//) return "engine/platform"
      top = path
      sub(/\/.*/, "", top)
      if (top == "engine" || top in rank || top in outside) return top
      return ""
    }
    function allowed(from, to) {
      if (to == "" || to == from) return 1
      if (to == "engine/src") return from == "engine" || from == "engine/src"
      if (to == "engine/platform") return from == "engine/src" || from == "app" || from in outside
      if (to == "engine") return 1
      if (from ~ /^engine/) return 0
      if (from == "tests") return 1
      if (from in outside) return to in rank
      return (from in rank) && (to in rank) && rank[to] < rank[from]
    }
    {
      match($0, /^[^:]*:[0-9]+:/)
      head = substr($0, 1, RLENGTH - 1)
      text = substr($0, RLENGTH + 1)
      file = head
      sub(/:[0-9]+$/, "", file)
      if (!match(text, /["<][^">]*[">]/)) next
      name = substr(text, RSTART + 1, RLENGTH - 2)
      quoted = substr(text, RSTART, 1) == "\""
      dir = file
      sub(/\/[^\/]*$/, "", dir)
      from = layerOf(file)
      # Quoted names are looked up beside the file first; a name without a folder, or one
      # that climbs with "..", is always taken as relative to it. Other names are from the
      # repository root (system headers fall in no layer).
      beside = normalise(dir "/" name)
      if (quoted && (beside in exists || name !~ /\// || name ~ /(^|\/)\.\.\//)) target = beside
      else target = name
      to = layerOf(target)
      if (allowed(from, to)) next
      directive = text
      sub(/^[[:space:]]*/, "", directive)
      sub(/[[:space:]]*$/, "", directive)
      printf "%s: %s \342\200\224 %s may not include %s\n", head, directive, from == "engine/src" ? "engine" : from, to
      bad = 1
    }
    END { exit bad }
  '

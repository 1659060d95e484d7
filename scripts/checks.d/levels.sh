#!/usr/bin/env bash
# Every puzzle level is a real puzzle: its stored solution wins, also with its waits varied as a
# player varies them, it is not won with no input, where it has two pins or more a wrong order
# loses, and no sequence its search plays traps the player. Runs the level solver from the build
# folder, after checking that the level files are exactly level1 up to the game's last level.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

tool="$build_dir/tools/solver/solver"
if [ ! -x "$tool" ]; then
  echo "levels: $tool is not built; skipped"
  exit 0
fi

max=$(sed -n 's/.*kMaxPuzzleLevel = \([0-9]*\);.*/\1/p' game/core/scene_names.h)
count=0
while [ -f "assets/templates/Levels/level$((count + 1)).json" ]; do count=$((count + 1)); done
shopt -s nullglob
files=(assets/templates/Levels/level*.json)
extra=${#files[@]}
if [ "$extra" -ne "$count" ]; then
  echo "levels: the level files have a gap: level1 to level$count, and $((extra - count)) more"
  exit 1
fi
if [ "$count" -ne "$max" ]; then
  echo "levels: $count level files, but the game's last level is $max"
  exit 1
fi
echo "levels: $count level files"
# Under the sanitizers a search of every wrong order takes many minutes (each branch is a
# forked, instrumented process): there the stored solutions are replayed, which runs every
# piece of every level under the checks; the waits varied and the trap search run in the
# release build.
if grep -q -- '-fsanitize' "$build_dir/CMakeCache.txt" 2>/dev/null; then
  "$tool" --replay "1-$count" --assets assets
else
  "$tool" --check --assets assets
fi

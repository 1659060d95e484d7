#!/usr/bin/env bash
# Every puzzle level is a real puzzle: its stored solution wins, also with its waits varied as a
# player varies them, it is not won with no input, where it has two pins or more a wrong order
# loses, and no sequence its search plays traps the player. Runs the level solver from the build
# folder, after checking that the level files run from level1 with no gap and that the gold table
# covers each of them.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

# The level files are the one count of levels the game has (it counts them the same way):
# level1 up to levelN with no gap, and every table read by level covers each of them.
count=0
while [ -f "assets/templates/Levels/level$((count + 1)).json" ]; do count=$((count + 1)); done
shopt -s nullglob
for file in assets/templates/Levels/level*.json; do
  n=${file##*/level}
  n=${n%.json}
  if ! [[ "$n" =~ ^[1-9][0-9]*$ ]] || [ "$n" -gt "$count" ]; then
    echo "levels: $file is past the run of level files: level$((count + 1)).json is missing" >&2
    exit 1
  fi
done
gold=assets/data/gold_puzzle.csv
gold_rows=$(tail -n +2 "$gold" | grep -c .)
if [ "$gold_rows" -lt "$count" ]; then
  echo "levels: $gold has $gold_rows level rows, but there are $count level files" >&2
  exit 1
fi
echo "levels: $count level files"

tool="$build_dir/tools/solver/solver"
if [ ! -x "$tool" ]; then
  echo "levels: $tool is not built; skipped"
  exit 0
fi
# Under the sanitizers a search of every wrong order takes many minutes (each branch is a
# forked, instrumented process): there the stored solutions are replayed, which runs every
# piece of every level under the checks; the waits varied and the trap search run in the
# release build.
if grep -q -- '-fsanitize' "$build_dir/CMakeCache.txt" 2>/dev/null; then
  "$tool" --replay "1-$count" --assets assets
else
  # Each level's search samples its tree within a budget of simulated seconds (the solver's
  # own default is 5000; run `solver --check` for the fuller search). Levels 1 to 10 get 1500:
  # their curve target (at most half the first ideas wrong) needs the wider sample. The rest
  # get 400: on a 2-core machine 100 levels at 1500 took 14 to 19 minutes, more than half the
  # test run's budget (at 700, six and a half), and 400 still meets their curve targets.
  early=$((count < 10 ? count : 10))
  "$tool" --check --budget 1500 --assets assets "1-$early"
  if [ "$count" -gt 10 ]; then
    "$tool" --check --budget 400 --assets assets "11-$count"
  fi
fi

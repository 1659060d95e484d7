#!/usr/bin/env bash
# The game's frame in the window against a bare SDL2 clear-and-present (bare_frame.cpp), run
# side by side on one virtual display (Xvfb) and pinned to the same cores: both run FRAMES
# frames at the display's pace, in ROUNDS alternating pairs, and the medians are printed.
#
#   bench/window_frame/measure.sh BUILD_DIR [LEVEL] [FRAMES] [ROUNDS]
#     (defaults: level 30, 600 frames, 5 rounds; CORES=2-3 picks the cores, GAME=FILE another
#      build of the game to weigh (a before); the display is
#      1280x1024 as in the window checks, both windows 540 x 960)
#
# Processor time per frame is the user + system time of the process (getrusage, read by
# /usr/bin/time) of a run of FRAMES frames less that of a run of SHORT frames (default 60),
# divided by the frames between: start-up and exit fall out. The game's frame work median is
# its own --frame-stats figure (step, draw pass and render of a frame, without the present and
# the pacer's wait) of the long run.
set -euo pipefail
build=${1:?usage: measure.sh BUILD_DIR [LEVEL] [FRAMES] [ROUNDS]}
level=${2:-30}
frames=${3:-600}
rounds=${4:-5}
cores=${CORES:-2-3}
game=${GAME:-$build/game/app/latchlands}  # GAME=: another build of the game (a before)
bare="$build/bench/window_frame/bare_frame"
for exe in "$game" "$bare"; do
  [ -x "$exe" ] || { echo "measure.sh: $exe is not built" >&2; exit 2; }
done
for tool in Xvfb /usr/bin/time taskset; do
  command -v "$tool" > /dev/null || { echo "measure.sh: $tool is missing" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
finish() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap finish EXIT
# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$work" || { echo "measure.sh: $xvfb_error" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
short=${SHORT:-60}
[ "$frames" -gt "$short" ] || { echo "measure.sh: FRAMES must be more than SHORT ($short)" >&2; exit 2; }
cpu_seconds() { awk '{ print $1 + $2 }' "$1"; }  # a /usr/bin/time output file: "user sys"
per_frame_ms() { awk -v a="$1" -v b="$2" -v n=$((frames - short)) 'BEGIN { printf "%.3f\n", (b - a) * 1000 / n }'; }
run_bare() {  # frames -> processor seconds
  /usr/bin/time -f "%U %S" -o "$work/bare.time" taskset -c "$cores" "$bare" --frames "$1" \
    > "$work/bare.out"
  cpu_seconds "$work/bare.time"
}
run_game() {  # frames -> processor seconds; the run's output in game.out
  local profile
  profile=$(mktemp -d -p "$work")
  /usr/bin/time -f "%U %S" -o "$work/game.time" taskset -c "$cores" "$game" --mute \
    --data-dir "$profile" --level "$level" --frames "$1" --frame-stats > "$work/game.out" 2>&1 \
    || { echo "measure.sh: the game failed:" >&2; tail -n 20 "$work/game.out" >&2; exit 1; }
  cpu_seconds "$work/game.time"
}

for round in $(seq "$rounds"); do
  bare_short=$(run_bare "$short")
  bare_long=$(run_bare "$frames")
  per_frame_ms "$bare_short" "$bare_long" >> "$work/bare.cpu"
  game_short=$(run_game "$short")
  game_long=$(run_game "$frames")
  per_frame_ms "$game_short" "$game_long" >> "$work/game.cpu"
  sed -n 's/.*work median \([0-9.]*\) ms.*/\1/p' "$work/game.out" | tail -n 1 >> "$work/game.work"
  echo "round $round: bare $(tail -n 1 "$work/bare.cpu") ms, game $(tail -n 1 "$work/game.cpu") ms" \
    "(work median $(tail -n 1 "$work/game.work") ms) of processor time a frame"
done
grep -o 'renderer [^,]*' "$work/bare.out" | sed 's/^/bare: /'
grep -m1 -o 'Window:.*renderer.*' "$work/game.out" | sed 's/^/game: /' || true
bare_ms=$(median < "$work/bare.cpu")
game_ms=$(median < "$work/game.cpu")
work_ms=$(median < "$work/game.work")
echo "level $level, $frames frames, $rounds rounds on cores $cores (medians):"
echo "  bare clear-and-present: $bare_ms ms of processor time a frame"
echo "  game:                   $game_ms ms of processor time a frame ($(awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", g / b }')x the bare program's)"
echo "  game frame work median: $work_ms ms"

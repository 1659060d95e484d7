#!/usr/bin/env bash
# Plays the game as a player would: in its real window on a virtual display, with real X11 mouse
# clicks and key presses (xdotool), and every step checked from a screenshot of the window
# (tools/screen_check: a rectangle's colour, or a text drawn in it), never from the game's
# objects. From a fresh profile: PLAY, a pause with Escape, level 1 won by tapping each pin at
# its handle, the win panel's x2 COINS advert watched through its overlay and closed, the
# doubled coins on level 2's HUD, level 2 won, level 3 lost and replayed for a heart.
#
#   scripts/checks.d/window_play.sh build/release [OUT_DIR]
#
# Screenshots go to OUT_DIR (default: a new temporary folder), one per step; they are removed
# after a passing run unless OUT_DIR was given, and kept after a failing one. Positions are in
# canvas units (1080 x 1920, top-left origin, letterboxed in the window as the game draws it).
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

game="$build_dir/game/app/latchlands"
check="$build_dir/tools/screen_check/screen_check"
for tool in "$game" "$check"; do
  if [ ! -x "$tool" ]; then
    echo "window_play: $tool is not built" >&2
    exit 1
  fi
done
for program in Xvfb xdotool import; do
  if ! command -v "$program" >/dev/null; then
    echo "window_play: $program is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
if [ "$(basename "$build_dir")" = asan ]; then
  # The play takes several times as long under the sanitizers, and the same code runs there
  # in the unit tests and scenarios.
  echo "window_play: played in the release build only"
  exit 0
fi

keep_shots=0
if [ $# -ge 2 ]; then
  out=$2
  keep_shots=1
  mkdir -p "$out"
else
  out=$(mktemp -d)
fi
profile=$(mktemp -d)
xvfb_pid=""
game_pid=""
passed=0
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$profile"
  if [ "$passed" = 1 ] && [ "$keep_shots" = 0 ]; then rm -rf "$out"; fi
  return 0
}
trap finish EXIT
started=$SECONDS

fail() {
  echo "window_play: FAILED at step '$1': $2" >&2
  echo "window_play: the screenshots of this run are in $out (game log: $out/game.log)" >&2
  grep -v '^\[info\]' "$out/game.log" | tail -n 20 >&2 || true
  exit 1
}

# A virtual display of its own: Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$out/display" 2> "$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$out/display" ] && break
  sleep 0.1
done
[ -s "$out/display" ] || fail "start the display" "Xvfb gave no display number ($(cat "$out/xvfb.log"))"
export DISPLAY=":$(head -n 1 "$out/display")"

# The display's GL and X libraries keep allocations until exit: not ours to report as leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
"$game" --mute --data-dir "$profile" > "$out/game.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2> /dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2> /dev/null || fail "open the window" "the game exited"
  sleep 0.1
done
[ -n "$window" ] || fail "open the window" "no visible window of the game within 10 s"
eval "$(xdotool getwindowgeometry --shell "$window")"
# Where the canvas sits in the window: scaled to fit, centred (the bars are letterbox).
read -r scale canvas_x canvas_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  s = w / 1080; if (h / 1920 < s) s = h / 1920
  printf "%.6f %.3f %.3f\n", s, (w - 1080 * s) / 2, (h - 1920 * s) / 2 }')
echo "window_play: window ${WIDTH}x${HEIGHT} at ($X, $Y) on $DISPLAY, canvas scale $scale"

# Takes the window's picture as <step>.png and checks it until every check holds or `timeout`
# seconds pass. Each check is the argument list of screen_check after the picture, as one string.
step_number=0
expect() {
  local name=$1 timeout=$2
  shift 2
  step_number=$((step_number + 1))
  local shot
  shot="$out/$(printf '%02d' "$step_number")_$name.png"
  local deadline=$((SECONDS + timeout)) seen=""
  while :; do
    kill -0 "$game_pid" 2> /dev/null || fail "$name" "the game exited"
    if import -window "$window" "$shot" 2> "$out/import.log"; then
      local all=1 c
      for c in "$@"; do
        local status=0
        seen=$(eval "\"\$check\" \"\$shot\" $c" 2>&1) || status=$?
        [ "$status" = 2 ] && fail "$name" "bad check '$c': $seen"
        if [ "$status" != 0 ]; then
          seen="$c -> $seen"
          all=0
          break
        fi
      done
      if [ "$all" = 1 ]; then
        echo "window_play: $name ($((SECONDS - started)) s)"
        return 0
      fi
    else
      seen="no picture of the window: $(cat "$out/import.log")"
    fi
    [ "$SECONDS" -ge "$deadline" ] && fail "$name" "after ${timeout} s: $seen"
    sleep 0.2
  done
}

# Presses and releases the mouse at a canvas point, as a finger tap.
tap() {
  local px py
  read -r px py < <(awk -v x="$1" -v y="$2" -v s="$scale" -v ox="$canvas_x" -v oy="$canvas_y" \
    'BEGIN { printf "%d %d\n", ox + x * s, oy + y * s }')
  xdotool mousemove --window "$window" "$px" "$py"
  xdotool mousedown 1
  sleep 0.08
  xdotool mouseup 1
}

# Taps where the last picture shows a text: screen_check reports where it found it.
tap_text() {
  local shot
  shot=$(ls "$out"/[0-9]*.png | tail -n 1)
  local found
  found=$(eval "\"\$check\" \"\$shot\" text $1") || fail "tap $1" "$found"
  local at
  at=$(sed -n 's/.* at (\([-0-9.]*\), \([-0-9.]*\))$/\1 \2/p' <<< "$found")
  [ -n "$at" ] || fail "tap $1" "no position in: $found"
  # shellcheck disable=SC2086
  tap $at
}

key() {
  xdotool windowfocus --sync "$window" 2> /dev/null || true
  xdotool key "$1"
}

# Colours and sizes as the screens are laid out.
# (Without "#": a check is one string read by eval, where "#" would start a comment.)
gold=FFC83D
white=FFFFFF
pin_handle=E9B53C
pin_bar=C9D3E0
box_wood=B07A3A
go_green=46C35A
fail_orange=FF8A3A

expect home 20 \
  "text LEVEL 84 200 1320 680 160 $white" \
  "text PLAY 96 240 1440 600 260 $white" \
  "text 0 54 60 40 440 110 $white"
tap_text "PLAY 96 240 1440 600 260 $white"

# Level 1: the hand points at the box pin's handle first, then at the gate's. Each pin is
# tapped at its handle's centre, after the picture shows the handle there.
expect level1 15 \
  "text \"Level 1\" 60 380 20 400 150 $white" \
  "text 0 60 780 20 300 150 $gold" \
  "colour 430 584 100 16 $pin_bar 40 0.5" \
  "colour 653 580 24 24 $pin_handle 40 0.4"

# Escape pauses the level and closes the pause panel again.
key Escape
expect paused 10 "text PAUSED 88 80 380 920 280 $gold"
key Escape
expect resumed 10 "not text PAUSED 88 80 380 920 280 $gold" \
  "text \"Level 1\" 60 380 20 400 150 $white"

tap 665 592
# The gate stays locked until the box pin has finished its move: wait for the box in the pit.
expect level1_box_pin_out 10 "not colour 430 584 100 16 $pin_bar 40 0.2" \
  "colour 416 906 50 25 $box_wood 40 0.5" \
  "colour 252 700 16 100 $pin_bar 40 0.5" \
  "colour 248 551 24 24 $pin_handle 40 0.4"
tap 260 563
expect level1_won 20 \
  "text \"LEVEL CLEARED!\" 84 80 940 920 170 $gold" \
  "text +400 90 300 1280 500 150 $gold" \
  "text \"x2 COINS\" 60 260 1440 560 140 $white"

# The doubled reward: the advert's overlay covers the panel, counts down, then closes.
tap_text "\"x2 COINS\" 60 260 1440 560 140 $white"
expect advert_shown 10 \
  "text \"Sponsored break\" 84 100 560 880 200 $white" \
  "text \"Reward in\" 64 100 780 880 200 $white"
expect advert_reward_earned 15 \
  "text \"Reward earned!\" 64 100 780 880 200 $white" \
  "colour 360 1100 360 100 $go_green 40 0.6"
tap_text "Close 60 330 1080 420 140 $white"
expect advert_closed 10 \
  "not text \"Sponsored break\" 84 100 560 880 200 $white" \
  "text \"LEVEL CLEARED!\" 84 80 940 920 170 $gold"
tap_text "NEXT 64 500 1620 480 160 $white"

# Level 2's HUD shows both payments of level 1 (twice its row of gold_puzzle.csv, 400).
expect level2_coins 15 \
  "text \"Level 2\" 60 380 20 400 150 $white" \
  "text 800 60 780 20 300 150 $gold" \
  "text 15 60 200 20 260 150 $white"

# Level 2 won the same way: the box pin, then the gate, each at its handle.
expect level2_box_pin 10 "colour 386 584 100 16 $pin_bar 40 0.5" \
  "colour 597 580 24 24 $pin_handle 40 0.4"
tap 609 592
expect level2_box_pin_out 10 "not colour 386 584 100 16 $pin_bar 40 0.2" \
  "colour 320 1370 50 25 $box_wood 40 0.5" \
  "colour 204 700 16 80 $pin_bar 40 0.5" \
  "colour 200 567 24 24 $pin_handle 40 0.4"
tap 212 579
expect level2_won 20 \
  "text \"LEVEL CLEARED!\" 84 80 940 920 170 $gold" \
  "text \"Complete Level 2\" 56 80 1080 920 100 $white"
tap_text "NEXT 64 500 1620 480 160 $white"

# Level 3 lost: the rock's pin drops the rock on the hero. Then replayed, for a heart.
expect level3 15 \
  "text \"Level 3\" 60 380 20 400 150 $white" \
  "colour 130 432 100 16 $pin_bar 40 0.5" \
  "colour 293 428 24 24 $pin_handle 40 0.4"
tap 305 440
expect level3_lost 20 "text FAIL 84 80 200 920 700 $fail_orange" \
  "text REPLAY 64 80 1100 920 600 $white"
tap_text "REPLAY 64 80 1100 920 600 $white"
expect level3_replayed 15 \
  "not text FAIL 84 80 200 920 700 $fail_orange" \
  "text \"Level 3\" 60 380 20 400 150 $white" \
  "text 14 60 200 20 260 150 $white" \
  "colour 130 432 100 16 $pin_bar 40 0.5"

passed=1
echo "window_play: played in the window in $((SECONDS - started)) s"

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
# Screenshots go to OUT_DIR (default: a new temporary folder), one per step, kept after a
# failing run (scripts/lib/window_session.sh has the session and its helpers).
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

check_name=window_play
# shellcheck source=scripts/lib/window_check_start.sh
source scripts/lib/window_check_start.sh

game_args=()
# shellcheck source=scripts/lib/window_session.sh
source scripts/lib/window_session.sh
start_game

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

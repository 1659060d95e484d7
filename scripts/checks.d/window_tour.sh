#!/usr/bin/env bash
# The adventure tour's first two steps as a player meets them: in the game's real window on a
# virtual display, with real X11 mouse clicks (xdotool), every step checked only from a
# screenshot of the window. The profile is a player who has just accepted the adventure from
# the puzzle win panel at level 26. The home page opens darkened with the Adventure tab lifted
# and pointed at; a click on it opens the adventure page, where a second later the tour points
# at Fight; a click on Fight starts the fight and the tour lets go of the screen.
#
#   scripts/checks.d/window_tour.sh build/release [OUT_DIR]
#
# Screenshots go to OUT_DIR (default: a new temporary folder), one per step, kept after a
# failing run (scripts/lib/window_session.sh has the session and its helpers). Every step waits
# on what the picture shows, never on a fixed time.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

check_name=window_tour
# shellcheck source=scripts/lib/window_check_start.sh
source scripts/lib/window_check_start.sh

game_args=()
# shellcheck source=scripts/lib/window_session.sh
source scripts/lib/window_session.sh

# The player's profile, written by the game itself (headless) before the window opens.
cat > "$out/profile.txt" <<'SCRIPT'
set-key CurrentLevel 26
set-key StartTutorial 1
SCRIPT
"$game" --headless --mute --data-dir "$profile" --script "$out/profile.txt" > "$out/profile.log" 2>&1 ||
  fail "write the profile" "$(cat "$out/profile.log")"
start_game

# (Without "#": a check is one string read by eval, where "#" would start a comment.)
white=FFFFFF
tab_orange=F0A030
castle_wall=5B6C8A
go_green=46C35A
earth=8A5A34

# Step 1: the home page under the mask (the castle's wall darkened), the Adventure tab lifted
# above it in its own colour, with the label. (The hand covers the tab's caption.)
expect step1_adventure_tab 20 \
  "text \"Tap ADVENTURE to lead\" 50 100 1080 980 240 $white" \
  "colour 960 1760 60 40 $tab_orange 40 0.6" \
  "not colour 470 880 120 120 $castle_wall 30 0.3"
tap 810 1790

# Step 2: the adventure page slid in; a second later the tour points at Fight, lifted above
# the mask in its own green. (The hand covers part of its caption.)
expect step2_fight 20 \
  "not text \"Tap ADVENTURE to lead\" 50 100 1080 980 240 $white" \
  "text \"Tap FIGHT to start\" 50 0 600 1080 600 $white" \
  "colour 300 930 240 40 $go_green 40 0.5"
tap 420 994

# The fight runs: the HUD hides Fight and the tour lets go of the screen.
expect fight_started 20 \
  "not text \"Tap FIGHT to start\" 50 0 600 1080 600 $white" \
  "not colour 300 930 240 40 $go_green 40 0.3" \
  "colour 470 880 120 120 $earth 40 0.3"

passed=1
echo "window_tour: the tour's first two steps in the window in $((SECONDS - started)) s"

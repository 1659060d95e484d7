# The window session the window checks share: a virtual display of its own (Xvfb), the game in
# its real window on it, screenshots of the window checked by tools/screen_check, and real X11
# mouse clicks and key presses (xdotool). Sourced by a check after it has set:
#   check_name  the prefix of its messages ("window_play")
#   game, check the game and screen_check executables
#   game_args   (array) extra arguments of the game, before it starts
# and with its own arguments in "$@" (build dir, optional OUT_DIR). It defines `expect`, `tap`,
# `tap_text`, `key` and `fail`, and `profile`, the game's data folder (made here, removed at
# exit), which the check may fill before calling `start_game`.
#
# Screenshots go to OUT_DIR (default: a new temporary folder), one per step; they are removed
# after a passing run unless OUT_DIR was given, and kept after a failing one. Positions are in
# canvas units (1080 x 1920, top-left origin, letterboxed in the window as the game draws it).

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
  echo "$check_name: FAILED at step '$1': $2" >&2
  echo "$check_name: the screenshots of this run are in $out (game log: $out/game.log)" >&2
  grep -v '^\[info\]' "$out/game.log" | tail -n 20 >&2 || true
  exit 1
}

# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb "$out" || fail "start the display" "$xvfb_error"

start_game() {
  # The display's GL and X libraries keep allocations until exit: not ours to report as leaks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
  "$game" --mute --data-dir "$profile" ${game_args[@]+"${game_args[@]}"} > "$out/game.log" 2>&1 &
  game_pid=$!

  # A window found may be gone again before its geometry is read (X reports BadWindow while
  # the game's window is being set up): look again until one answers.
  window=""
  geometry=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2> /dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
      geometry=$(xdotool getwindowgeometry --shell "$window" 2> /dev/null || true)
      case "$geometry" in *WIDTH=*HEIGHT=*) break ;; esac
    fi
    kill -0 "$game_pid" 2> /dev/null || fail "open the window" "the game exited"
    sleep 0.1
  done
  case "$geometry" in
    *WIDTH=*HEIGHT=*) eval "$geometry" ;;
    *) fail "open the window" "no visible window of the game answered within 10 s" ;;
  esac
  # Where the canvas sits in the window: scaled to fit, centred (the bars are letterbox).
  read -r scale canvas_x canvas_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 1080; if (h / 1920 < s) s = h / 1920
    printf "%.6f %.3f %.3f\n", s, (w - 1080 * s) / 2, (h - 1920 * s) / 2 }')
  echo "$check_name: window ${WIDTH}x${HEIGHT} at ($X, $Y) on $DISPLAY, canvas scale $scale"
}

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
        echo "$check_name: $name ($((SECONDS - started)) s)"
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


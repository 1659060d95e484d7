#!/usr/bin/env bash
# F11 on a bare X server (no window manager, as under xvfb-run): the game covers the display
# at once and draws its letterboxed canvas across it, and a second F11 gives the window back.
# Checked from screenshots of the whole display, as a player would see it.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

game="$build_dir/game/app/latchlands"
if [ ! -x "$game" ]; then
  echo "window_fullscreen: $game is not built" >&2
  exit 1
fi
for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" > /dev/null; then
    echo "window_fullscreen: needs $tool (xvfb, xdotool, imagemagick)" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Runs on the virtual display: the game, F11, a shot, F11, a shot.
cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
game=$1 work=$2
"$game" --mute --data-dir "$work/profile" > "$work/game.txt" 2>&1 &
pid=$!
trap 'kill $pid 2> /dev/null || true' EXIT
wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --name '^Latchlands$' 2> /dev/null | head -1 || true)
  # A window found may be gone again while the game sets its window up (X's BadWindow):
  # keep looking until one answers.
  [ -n "$wid" ] && xdotool getwindowgeometry "$wid" > /dev/null 2>&1 && break
  wid=""
  sleep 0.1
done
[ -n "$wid" ] || { echo "no game window appeared" > "$work/error.txt"; exit 1; }
sleep 1
xdotool key --window "$wid" F11
sleep 1
import -window root "$work/full.png"
xdotool key --window "$wid" F11
sleep 1
import -window root "$work/back.png"
INNER
if ! xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/run.sh" "$game" "$work"; then
  echo "window_fullscreen: the run failed:" >&2
  cat "$work"/error.txt "$work"/game.txt >&2 2> /dev/null || true
  exit 1
fi

# Brightness (r + g + b) of a pixel of a screenshot.
brightness() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*(r+g+b))]' info:
}
status=0
expect() {  # file x y lit|dark what
  local value
  value=$(brightness "$1" "$2" "$3")
  if { [ "$4" = lit ] && [ "$value" -le 30 ]; } || { [ "$4" = dark ] && [ "$value" -gt 30 ]; }; then
    echo "window_fullscreen: $5: pixel ($2, $3) of $(basename "$1") is $value, expected $4" >&2
    status=1
  fi
}
# The 540 x 960 window opens centred at x 370..910; covering the 1280 x 1024 display, the
# canvas is 576 wide at x 352..928 between black bars.
expect "$work/full.png" 360 512 lit "fullscreen: the canvas reaches its left edge"
expect "$work/full.png" 920 900 lit "fullscreen: the canvas reaches its right edge"
expect "$work/full.png" 340 512 dark "fullscreen: a letterbox bar on the left"
expect "$work/back.png" 360 512 dark "back in the window: the display shows beside it"
expect "$work/back.png" 380 512 lit "back in the window: the canvas fills it"
if [ $status -ne 0 ]; then
  cat "$work/game.txt" >&2
  exit 1
fi
echo "window_fullscreen: F11 covers the display and gives the window back"

#!/usr/bin/env bash
# The real window opens on a virtual display and runs a few frames of the home scene.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

game="$build_dir/game/app/latchlands"
if [ ! -x "$game" ]; then
  echo "window_xvfb: $game is not built" >&2
  exit 1
fi
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# The display's GL and X libraries keep allocations until exit: not ours to report as leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --frames 30 --mute --data-dir "$profile" \
    > "$profile/out.txt" 2>&1; then
  echo "window_xvfb: the window did not run 30 frames under Xvfb:" >&2
  cat "$profile/out.txt" >&2
  exit 1
fi
echo "window_xvfb: 30 frames in a window under Xvfb"

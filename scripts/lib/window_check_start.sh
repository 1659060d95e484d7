# The start every window check shares, sourced right after it has set `check_name` and
# `build_dir`: it sets `game` and `check` (the game and tools/screen_check in the build
# folder), fails when either is not built or when Xvfb, xdotool or ImageMagick's import is
# missing, and ends the check with success in the sanitizer build. A play takes several times
# as long under the sanitizers, and the same code runs there in the unit tests and scenarios.

game="$build_dir/game/app/latchlands"
check="$build_dir/tools/screen_check/screen_check"
for tool in "$game" "$check"; do
  if [ ! -x "$tool" ]; then
    echo "$check_name: $tool is not built" >&2
    exit 1
  fi
done
for program in Xvfb xdotool import; do
  if ! command -v "$program" >/dev/null; then
    echo "$check_name: $program is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
if [ "$(basename "$build_dir")" = asan ]; then
  echo "$check_name: played in the release build only"
  exit 0
fi

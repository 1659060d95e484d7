#!/usr/bin/env bash
# Every scenario under tests/scenarios runs headless on the built game, each on a fresh profile.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

game="$build_dir/game/app/latchlands"
if [ ! -x "$game" ]; then
  echo "scenarios: $game is not built" >&2
  exit 1
fi
status=0
for script in tests/scenarios/*.txt; do
  profile=$(mktemp -d)
  if ! "$game" --data-dir "$profile" --script "$script" 2> "$profile/log.txt"; then
    echo "scenario $script failed:" >&2
    grep -v '^\[info\]' "$profile/log.txt" >&2 || true
    status=1
  fi
  rm -rf "$profile"
done
exit $status

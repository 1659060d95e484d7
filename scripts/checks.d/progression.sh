#!/usr/bin/env bash
# The balance holds for the daily player over 30 simulated days (docs/balance.md,
# "Progression"): no wall longer than a day, the upgrade cap binding sometimes but never
# alone for a whole day, puzzle and adventure coins each at least a fifth of the first week's,
# stage 200 between day 20 and day 40. Every 40th stage is also fought again in the live battle
# with the hero as the player first cleared it (reported beside the simulated winner).
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

tool="$build_dir/tools/progress/progress"
if [ ! -x "$tool" ]; then
  echo "progression: $tool is not built; skipped"
  exit 0
fi
if ! out=$("$tool" --profile daily --check --live-every 40 --assets assets 2>&1); then
  echo "$out" >&2
  echo "progression: the daily player breaks a bound of the balance (above)" >&2
  exit 1
fi
echo "$out" | grep -E "reached on|live battle:"

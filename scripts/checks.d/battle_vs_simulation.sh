#!/usr/bin/env bash
# The background battle's closed form against the live battle: every tenth stage from 10 to
# 200 fought headless at the hero level the balance intends for it, beside what the game
# simulated for the same fight. At most one stage may give a different winner
# (docs/balance.md, "Background battle", says why they can differ). Release build only: the
# twenty fights play some 8 000 frames of the real home scene.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

tool="$build_dir/tools/battle/battle"
if [ ! -x "$tool" ]; then
  echo "battle_vs_simulation: $tool is not built; skipped"
  exit 0
fi
if grep -q -- '-fsanitize' "$build_dir/CMakeCache.txt" 2>/dev/null; then
  echo "battle_vs_simulation: skipped under the sanitizers (release build only)"
  exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$tool" --versus-simulation 2> "$log"; then
  echo "battle_vs_simulation: the live battle and the simulation disagree too often; the game's log:" >&2
  grep -v '^\[info\]' "$log" | sort | uniq -c | sort -rn | head -20 >&2
  exit 1
fi

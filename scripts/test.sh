#!/usr/bin/env bash
# Sets the machine up, then builds and runs every check twice: release, and under the
# address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/check_layering.sh

jobs=$(nproc)
for preset in release asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
  scripts/checks_after_build.sh "build/$preset"
done
# The kept fuzz inputs replayed in both builds above; the quick loaders are fuzzed afresh for a
# while too (the whole-game targets take a clang build of everything: scripts/fuzz.sh).
scripts/fuzz.sh --seconds 20 csv rig store
echo "all checks passed"

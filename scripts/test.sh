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
# The kept fuzz inputs are replayed in both builds above. Fresh fuzzing needs a clang build and
# runs by hand (scripts/fuzz.sh): on a 2-core machine it does not fit in the test run's budget.
echo "all checks passed"

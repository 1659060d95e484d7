#!/usr/bin/env bash
# Sets the machine up, then builds and runs every check twice: release, and under the
# address and undefined-behaviour sanitizers; then fuzzes each loader for a short while.
# Each phase's time is printed, to see where the run's time goes.
set -euo pipefail
cd "$(dirname "$0")/.."

timed() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "-- $name: $((SECONDS - start)) s"
}

scripts/setup.sh
scripts/check_layering.sh

jobs=$(nproc)
for preset in release asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  timed "$preset build" cmake --build --preset "$preset" -j "$jobs"
  timed "$preset ctest" ctest --preset "$preset" -j "$jobs"
  timed "$preset after-build checks" scripts/checks_after_build.sh "build/$preset"
done
# The kept fuzz inputs are replayed in both builds above. The sanitizer build is clang's with
# libFuzzer's coverage, so it also holds each target as a libFuzzer program: each fuzzes fresh
# inputs for 20 s, one per processor at a time (scripts/fuzz.sh runs them longer by hand).
timed "fuzzing" scripts/fuzz.sh --build build/asan --seconds 20 --parallel "$jobs"
echo "all checks passed"

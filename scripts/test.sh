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
# The kept fuzz inputs are replayed in both builds above. The sanitizer build is clang's with
# libFuzzer's coverage, so its fuzz targets are built with it: each fuzzes fresh inputs for a
# while (scripts/fuzz.sh runs them longer by hand).
scripts/fuzz.sh --build build/asan --seconds 20
echo "all checks passed"

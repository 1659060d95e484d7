#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (the "fuzz" preset, or the build folder given
# with --build, which must be configured with LATCH_FUZZ=ON as the asan preset is) and runs each
# for a while on a copy of its kept corpus. Usage:
#   scripts/fuzz.sh [--seconds N] [--jobs N] [--build DIR] [TARGET...]
#   (default: 20 s, 1 job, build/fuzz, every target)
# A crash leaves its input in <build>/fuzz-runs/crashes/<target>/ and the script exits 1: once
# the fault is mended, move that input into fuzz/corpus/<target>/ so that every build replays
# it. New inputs found along the way stay in <build>/fuzz-runs/corpus/<target>/ (merge the
# useful ones into fuzz/corpus/ by hand: `fuzz_<target> -merge=1 fuzz/corpus/<target> <that>`).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
jobs=1
build=
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(csv rig store script templates level_game)
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (apt-get install clang libclang-rt-dev); nothing fuzzed" >&2
  exit 2
fi

if [[ -z "$build" ]]; then
  build=build/fuzz
  cmake --preset fuzz >/dev/null
elif ! grep -q '^LATCH_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "fuzz: $build is not a build configured with LATCH_FUZZ=ON" >&2
  exit 2
fi
build=$(cd "$build" && pwd)
build_targets=()
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
cmake --build "$build" -j "$(nproc)" --target "${build_targets[@]}"

status=0
for t in "${targets[@]}"; do
  work=$build/fuzz-runs/corpus/$t
  crashes=$build/fuzz-runs/crashes/$t
  mkdir -p "$work" "$crashes"
  cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null || true
  log=$build/fuzz-runs/$t.log
  echo "== fuzz_$t for ${seconds}s"
  # With -jobs libFuzzer writes a fuzz-N.log per job in the folder it runs in: run it in the
  # target's own folder under build/, not in the checkout.
  runs=$build/fuzz-runs/work/$t
  mkdir -p "$runs"
  # Leaks are looked for by the sanitizer builds of the tests; here they would only stop the
  # run at the first cached object.
  if ! (cd "$runs" && ASAN_OPTIONS=detect_leaks=0 "$build"/fuzz/fuzz_"$t" \
      -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -timeout=25 \
      -rss_limit_mb=4096 -artifact_prefix="$crashes"/ "$work" >"$log" 2>&1); then
    echo "fuzz_$t: crashed; input kept in $crashes (log: $log)" >&2
    status=1
  fi
  # The last status line: inputs run, corpus size, speed.
  grep -E "^#[0-9]+.*(DONE|pulse|NEW|REDUCE)" "$log" | tail -1 || true
done
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (the "fuzz" preset, or the build folder given
# with --build, which must be configured with LATCH_FUZZ=ON) and runs each for a while on a copy
# of its kept corpus. Usage:
#   scripts/fuzz.sh [--seconds N] [--jobs N] [--parallel N] [--build DIR] [TARGET...] [-- FLAG...]
#   scripts/fuzz.sh --tools-present     (exit 0 when clang++ and libFuzzer are installed)
#   (default: 20 s, 1 job per target, 1 target at a time, build/fuzz, every target)
# --jobs runs N fuzzing processes on one target; --parallel fuzzes N targets at once, each for
# the whole --seconds (the test run uses one per processor, so every target still gets its 20 s).
# Flags after -- go to libFuzzer as they are (-max_len=4096, -dict=FILE, ...).
# A crash leaves its input in <build>/fuzz-runs/crashes/<target>/, the log names it and the
# script exits 1: once the fault is mended, move that input into fuzz/corpus/<target>/ so that
# every build replays it. New inputs found along the way stay in <build>/fuzz-runs/corpus/<target>/
# (merge the useful ones into fuzz/corpus/ by hand: `fuzz_<target> -merge=1 fuzz/corpus/<target> <that>`).
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(csv rig store script templates level_game)

# clang++ alone is not enough: Debian ships libFuzzer's runtime in libclang-rt-dev.
fuzz_tools_present() {
  command -v clang++ >/dev/null || return 1
  local runtime
  runtime="$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-$(uname -m).a"
  [[ -f "$runtime" ]]
}

seconds=20
jobs=1
parallel=1
build=
targets=()
extra=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --parallel) parallel="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --tools-present) fuzz_tools_present; exit $? ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    --) shift; extra=("$@"); break ;;
    -*) echo "fuzz: unknown option $1 (--help lists them)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
for n in "$seconds" "$jobs" "$parallel"; do
  if ! [[ "$n" =~ ^[1-9][0-9]*$ ]]; then
    echo "fuzz: --seconds, --jobs and --parallel take a whole number of 1 or more, not '$n'" >&2
    exit 2
  fi
done
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=("${all_targets[@]}")
fi
for t in "${targets[@]}"; do
  if [[ ! " ${all_targets[*]} " =~ " $t " ]]; then
    echo "fuzz: no target '$t' (targets: ${all_targets[*]})" >&2
    exit 2
  fi
done
if ! fuzz_tools_present; then
  echo "fuzz: clang++ or libFuzzer is not installed (apt-get install clang libclang-rt-dev); nothing fuzzed" >&2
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

# Fuzzes one target; its result goes to <runs>/<target>.status for the report below.
fuzz_one() {
  local t=$1
  local work=$build/fuzz-runs/corpus/$t
  local crashes=$build/fuzz-runs/crashes/$t
  local log=$build/fuzz-runs/$t.log
  # With -jobs libFuzzer writes a fuzz-N.log per job in the folder it runs in, and the targets
  # write their scratch files under TMPDIR: both stay in the target's own folder under build/.
  local runs=$build/fuzz-runs/work/$t
  mkdir -p "$work" "$crashes" "$runs"
  cp -n fuzz/corpus/"$t"/* "$work"/ 2>/dev/null || true
  # Leaks are looked for by the sanitizer builds of the tests; here they would only stop the
  # run at the first cached object.
  if (cd "$runs" && TMPDIR="$runs" ASAN_OPTIONS=detect_leaks=0 "$build"/fuzz/fuzz_"$t" \
      -max_total_time="$seconds" -jobs="$jobs" -workers="$jobs" -timeout=25 \
      -rss_limit_mb=4096 -artifact_prefix="$crashes"/ "${extra[@]}" "$work" >"$log" 2>&1); then
    echo ok >"$runs.status"
  else
    echo crashed >"$runs.status"
  fi
}

mkdir -p "$build/fuzz-runs/work"
rm -f "$build"/fuzz-runs/work/*.status
echo "== fuzzing ${targets[*]}: ${seconds}s each, $parallel at a time"
running=0
for t in "${targets[@]}"; do
  if [[ $running -ge $parallel ]]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

status=0
for t in "${targets[@]}"; do
  log=$build/fuzz-runs/$t.log
  result=$(cat "$build/fuzz-runs/work/$t.status" 2>/dev/null || echo "did not run")
  # The last status line: inputs run, corpus size, speed.
  line=$(grep -E "^#[0-9]+.*(DONE|pulse|NEW|REDUCE)" "$log" 2>/dev/null | tail -1 || true)
  echo "fuzz_$t: $result; ${line:-no status line} (log: $log)"
  if [[ "$result" != ok ]]; then
    status=1
    # libFuzzer names the input it saved: "Test unit written to <file>".
    inputs=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" 2>/dev/null || true)
    if [[ -n "$inputs" ]]; then
      while read -r input; do echo "fuzz_$t: crashing input saved as $input" >&2; done <<<"$inputs"
    else
      echo "fuzz_$t: no crashing input was saved (see the log)" >&2
    fi
    # The fault as the sanitizer or libFuzzer reported it, so that the test run's log shows it.
    grep -E -A 24 "^==[0-9]+==ERROR|runtime error:|deadly signal|ERROR: libFuzzer" "$log" \
      | head -40 >&2 || true
  fi
done
exit $status

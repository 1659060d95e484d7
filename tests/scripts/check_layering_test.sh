#!/usr/bin/env bash
# scripts/check_layering.sh on small source trees: a good tree passes, and each kind of
# violation fails with a message naming the file and the include (or the declaration).
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_layering.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree whose includes match its declarations.
good_tree() {
  local t=$1
  rm -rf "$t" && mkdir -p "$t"/{engine/core,engine/log,game/core,game/puzzle,game/puzzle_ui} \
    "$t"/{game/adventure,tests/game/puzzle,bench/pieces,tools/fixtures}
  echo 'latch_library(NAME engine_core)' >"$t/engine/core/CMakeLists.txt"
  echo '#pragma once' >"$t/engine/core/world.h"
  echo 'latch_library(NAME engine_log)' >"$t/engine/log/CMakeLists.txt"
  echo '#pragma once' >"$t/engine/log/log.h"
  echo 'latch_library(NAME game_core DEPS engine_core)' >"$t/game/core/CMakeLists.txt"
  printf '#pragma once\n#include "engine/core/world.h"\n' >"$t/game/core/a.h"
  cat >"$t/game/puzzle/CMakeLists.txt" <<'CML'
latch_library(NAME game_puzzle
  DEPS game_core)
latch_tests(NAME game_puzzle_tests DIR ${PROJECT_SOURCE_DIR}/tests/game/puzzle DEPS game_puzzle)
CML
  printf '#include "game/puzzle/p.h"\n#include "game/core/a.h"\n' >"$t/game/puzzle/p.cpp"
  echo '#pragma once' >"$t/game/puzzle/p.h"
  echo 'latch_library(NAME game_puzzle_ui DEPS game_puzzle)' >"$t/game/puzzle_ui/CMakeLists.txt"
  echo '#include "game/puzzle/p.h"' >"$t/game/puzzle_ui/hud.cpp"
  echo 'latch_library(NAME game_adventure DEPS game_core)' >"$t/game/adventure/CMakeLists.txt"
  echo '#include "game/core/a.h"' >"$t/game/adventure/war.cpp"
  echo '#include "game/puzzle/p.h"' >"$t/tests/game/puzzle/p_test.cpp"
  echo '#pragma once' >"$t/tests/game/puzzle/fixture.h"
  echo 'latch_library(NAME fixture_worlds DEPS game_puzzle)' >"$t/tools/fixtures/CMakeLists.txt"
  echo '#include "game/puzzle/p.h"' >"$t/tools/fixtures/world.cpp"
  echo 'latch_bench(NAME bench_pieces SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pieces_bench.cpp DEPS fixture_worlds)' \
    >"$t/bench/pieces/CMakeLists.txt"
  echo '#include "tools/fixtures/world.h"' >"$t/bench/pieces/pieces_bench.cpp"
  echo '#pragma once' >"$t/tools/fixtures/world.h"
}

# name | edit of the good tree (run inside it) | expected status | expected text in the output
cases=(
  'good tree|true|0|'
  'undeclared include|echo "#include \"engine/log/log.h\"" >>game/puzzle/p.cpp|1|game/puzzle/p.cpp:3: includes "engine/log/log.h", but game/puzzle/CMakeLists.txt does not declare engine_log for game_puzzle'
  'declared and unused|echo "latch_library(NAME game_core DEPS engine_core engine_log)" >game/core/CMakeLists.txt|1|game/core/CMakeLists.txt: game_core declares engine_log, but nothing in game/core includes engine/log/'
  'test folder undeclared|echo "#include \"engine/core/world.h\"" >>tests/game/puzzle/p_test.cpp|1|tests/game/puzzle/p_test.cpp:2: includes "engine/core/world.h", but game/puzzle/CMakeLists.txt does not declare engine_core for game_puzzle_tests'
  'include of a folder without a library|echo "#include \"tests/game/puzzle/fixture.h\"" >>tools/fixtures/world.cpp|1|tools/fixtures/world.cpp:2: includes "tests/game/puzzle/fixture.h", but tests/game/puzzle builds no library to declare'
  'puzzle includes adventure|echo "#include \"game/adventure/war.h\"" >>game/puzzle/p.cpp|1|game/puzzle/p.cpp:3:#include "game/adventure/war.h"'
  'bench includes tests|echo "#include \"tests/game/puzzle/fixture.h\"" >>bench/pieces/pieces_bench.cpp|1|bench/pieces/pieces_bench.cpp:2:#include "tests/game/puzzle/fixture.h"'
  'engine includes game|echo "#include \"game/core/a.h\"" >>engine/core/world.h|1|engine/core/world.h:2:#include "game/core/a.h"'
  'model includes its UI|echo "#include \"game/puzzle_ui/hud.h\"" >>game/puzzle/p.cpp|1|game/puzzle/p.cpp:3:#include "game/puzzle_ui/hud.h"'
  'header-only interface named|echo "#include \"engine/log/log.h\"" >>game/puzzle/p.cpp; printf "latch_library(NAME game_puzzle DEPS game_core\n  HEADER_ONLY engine/log/log.h)\n" >game/puzzle/CMakeLists.txt|0|'
  'link-only library named|printf "# layering: link-only engine_log\nlatch_library(NAME game_core DEPS engine_core engine_log)\n" >game/core/CMakeLists.txt|0|'
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name edit want text <<<"$entry"
  tree="$work/tree"
  good_tree "$tree"
  (cd "$tree" && eval "$edit")
  status=0
  out=$("$script" "$tree" 2>&1) || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: status $status, expected $want"; echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: the output lacks: $text"; echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
[ "$failures" -eq 0 ]

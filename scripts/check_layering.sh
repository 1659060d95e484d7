#!/usr/bin/env bash
# The source tree's layering, checked by scripts/test.sh and by every build (the libraries
# depend on the check_layering target):
#   - the engine never includes game code, tools, tests or benchmarks;
#   - game code never includes tools, tests or benchmarks;
#   - game models never include their UI, and the puzzle never includes the adventure (the
#     adventure's results reach the puzzle through game/core);
#   - benchmarks and tools never include tests;
#   - each folder includes exactly the folders whose libraries its CMakeLists.txt declares:
#     latch_library / latch_tests / latch_bench DEPS, and target_link_libraries of its
#     executables. An include of a folder whose library is not declared fails, and so does a
#     declared library the folder includes nothing from.
# A library may name headers of other folders it uses without linking them (header-only
# interfaces) after HEADER_ONLY in latch_library, and a folder may declare a library it needs
# only at link time with a comment line "# layering: link-only <target>...".
#
# Usage: scripts/check_layering.sh [ROOT]   (ROOT: the source tree, default this repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

status=0
fail() {
  echo "layering: $1"
  shift
  printf '%s\n' "$@" | sed 's/^/  /'
  status=1
}

# Lines "file:line:#include ..." of the folders given whose includes match the pattern.
includes_of() {
  local pattern=$1
  shift
  local dirs=()
  for d in "$@"; do [ -d "$d" ] && dirs+=("$d"); done
  [ ${#dirs[@]} -eq 0 ] && return 0
  grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" \
    "${dirs[@]}" 2>/dev/null || true
}

rule() {
  local what=$1 pattern=$2
  shift 2
  local hits
  hits=$(includes_of "$pattern" "$@")
  [ -n "$hits" ] && fail "$what" "$hits"
  return 0
}

rule "engine/ includes game code, tools, tests or benchmarks:" '(game|tools|tests|bench)/' engine
rule "game/ includes tools, tests or benchmarks:" '(tools|tests|bench)/' game
for model in puzzle adventure; do
  rule "game/$model includes its UI:" "game/${model}_ui/" "game/$model"
done
rule "the puzzle includes the adventure (its results reach the puzzle through game/core):" \
  'game/adventure(_ui)?/' game/puzzle game/puzzle_ui
rule "bench/ or tools/ includes tests (shared fixtures live in tools/fixtures):" 'tests/' bench tools

# --- Declared dependencies against includes ---------------------------------------------
# Each CMakeLists.txt becomes records (tab-separated):
#   lib <target> <folder>                  a library built from <folder>
#   unit <folder> <cmakelists> <target>    the files of <folder> belong to <target>
#   dep <folder> <target>                  <folder> declares <target>
#   header <folder> <path>                 <folder> may include <path> without its library
#   linkonly <folder> <target>             <folder> links <target> without including it
declarations() {
  local cml dir
  for cml in {engine,game,tools,bench}/*/CMakeLists.txt; do
    [ -f "$cml" ] || continue
    dir=${cml%/CMakeLists.txt}
    awk -v dir="$dir" -v cml="$cml" '
      /^[[:space:]]*#[[:space:]]*layering:[[:space:]]*link-only/ {
        sub(/.*link-only[[:space:]]*/, "")
        n = split($0, t, /[[:space:]]+/)
        for (i = 1; i <= n; i++) if (t[i] != "") link[t[i]] = 1
      }
      { sub(/#.*/, ""); buf = buf " " $0 }
      function path(p) {
        gsub(/\$\{PROJECT_SOURCE_DIR\}\//, "", p)
        gsub(/\$\{CMAKE_CURRENT_SOURCE_DIR\}\//, dir "/", p)
        if (p !~ /^(engine|game|tools|bench|tests)\//) p = dir "/" p
        return p
      }
      function folder(p) { sub(/\/[^\/]*$/, "", p); return p }
      function unit(f, target) {
        units[f] = 1
        printf "unit\t%s\t%s\t%s\n", f, cml, target
        for (l in link) printf "linkonly\t%s\t%s\n", f, l
      }
      END {
        n = split(buf, calls, ")")
        for (c = 1; c <= n; c++) {
          if (!match(calls[c], /(latch_library|latch_tests|latch_bench|add_library|add_executable|target_link_libraries)[[:space:]]*\(/))
            continue
          cmd = substr(calls[c], RSTART, RLENGTH)
          sub(/[[:space:]]*\($/, "", cmd)
          m = split(substr(calls[c], RSTART + RLENGTH), a, /[[:space:]]+/)
          delete w
          k = 0
          for (i = 1; i <= m; i++) if (a[i] != "") w[++k] = a[i]
          name = ""; tdir = ""; key = ""
          delete deps; nd = 0; delete srcs; ns = 0; delete hdrs; nh = 0
          if (cmd == "latch_library" || cmd == "latch_tests" || cmd == "latch_bench") {
            for (i = 1; i <= k; i++) {
              if (w[i] ~ /^(NAME|DIR|DEPS|SOURCES|HEADER_ONLY)$/) { key = w[i]; continue }
              if (key == "NAME") name = w[i]
              else if (key == "DIR") tdir = path(w[i])
              else if (key == "DEPS") deps[++nd] = w[i]
              else if (key == "SOURCES") srcs[++ns] = path(w[i])
              else if (key == "HEADER_ONLY") hdrs[++nh] = w[i]
            }
            delete fs
            if (cmd == "latch_library") { fs[dir] = 1; printf "lib\t%s\t%s\n", name, dir }
            else if (cmd == "latch_tests") fs[tdir] = 1
            else for (i = 1; i <= ns; i++) fs[folder(srcs[i])] = 1
            for (f in fs) {
              unit(f, name)
              for (i = 1; i <= nd; i++) printf "dep\t%s\t%s\n", f, deps[i]
              for (i = 1; i <= nh; i++) printf "header\t%s\t%s\n", f, hdrs[i]
            }
          } else if (cmd == "add_library") {
            printf "lib\t%s\t%s\n", w[1], dir
            unit(dir, w[1])
            target[w[1]] = dir
          } else if (cmd == "add_executable") {
            for (i = 2; i <= k; i++) {
              f = folder(path(w[i]))
              unit(f, w[1])
              target[w[1]] = target[w[1]] (target[w[1]] == "" ? "" : " ") f
            }
          } else if (cmd == "target_link_libraries") {
            nf = split(target[w[1]], tf, " ")
            if (nf == 0) { nf = 1; tf[1] = dir }
            for (i = 2; i <= k; i++) {
              if (w[i] ~ /^(PRIVATE|PUBLIC|INTERFACE)$/) continue
              for (j = 1; j <= nf; j++) printf "dep\t%s\t%s\n", tf[j], w[i]
            }
          }
        }
      }' "$cml"
  done
}

decls=$(declarations)
unit_dirs=$(printf '%s\n' "$decls" | awk -F'\t' '$1 == "unit" { print $2 }' | sort -u)
# "inc <folder> <file:line> <included path>" for every project include of every unit's files.
incs=$(for d in $unit_dirs; do
  [ -d "$d" ] || continue
  [ -n "$(find "$d" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print -quit)" ] &&
    printf 'files\t%s\n' "$d"
  find "$d" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine|game|tools|bench|tests)/' |
    sed -E 's/^([^:]*):([0-9]+):.*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2\t\3/' |
    awk -v d="$d" -F'\t' '{ printf "inc\t%s\t%s\t%s\n", d, $1, $2 }'
done)

report=$(printf '%s\n%s\n' "$decls" "$incs" | awk -F'\t' '
  $1 == "lib" { libdir[$2] = $3; libof[$3] = $2; next }
  $1 == "unit" { cmlof[$2] = $3; nameof[$2] = $4; next }
  $1 == "dep" { declared[$2, $3] = 1; deplist[$2] = deplist[$2] " " $3; next }
  $1 == "header" { header[$2, $3] = 1; next }
  $1 == "linkonly" { linkonly[$2, $3] = 1; next }
  $1 == "files" { hasfiles[$2] = 1; next }
  $1 == "inc" { n++; ifold[n] = $2; iwhere[n] = $3; ipath[n] = $4; next }
  END {
    for (i = 1; i <= n; i++) {
      f = ifold[i]; p = ipath[i]; to = p; sub(/\/[^\/]*$/, "", to)
      if (to == f || header[f, p]) continue
      if (!(to in libof)) {
        printf "%s: includes \"%s\", but %s builds no library to declare\n", iwhere[i], p, to
        continue
      }
      t = libof[to]
      used[f, t] = 1
      if (declared[f, t]) continue
      if (!((f, t) in missing)) { missing[f, t] = i; order[++nm] = f SUBSEP t }
      else more[f, t]++
    }
    for (j = 1; j <= nm; j++) {
      split(order[j], ft, SUBSEP); f = ft[1]; t = ft[2]; i = missing[f, t]
      also = more[f, t] ? sprintf(" (and %d more includes of %s/)", more[f, t], libdir[t]) : ""
      printf "%s: includes \"%s\", but %s does not declare %s for %s%s\n", iwhere[i], ipath[i], cmlof[f], t, nameof[f], also
    }
    for (f in deplist) {
      if (!hasfiles[f]) continue
      m = split(deplist[f], ds, " ")
      for (j = 1; j <= m; j++) {
        d = ds[j]
        if (!(d in libdir) || d == nameof[f] || used[f, d] || linkonly[f, d] || seen[f, d]++) continue
        printf "%s: %s declares %s, but nothing in %s includes %s/\n", cmlof[f], nameof[f], d, f, libdir[d]
      }
    }
  }' | sort)
[ -n "$report" ] && fail "includes and declared dependencies disagree:" "$report"

exit $status

#!/usr/bin/env bash
# Checks that need the built tools; each one is skipped with a note until its tool exists.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/.."

for check in scripts/checks.d/*.sh; do
  [ -e "$check" ] || continue
  echo "-- $(basename "$check")"
  bash "$check" "$build_dir"
done

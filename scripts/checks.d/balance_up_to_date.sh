#!/usr/bin/env bash
# The CSV tables in assets/data/ must be exactly what balance_gen writes from its formulas:
# regenerate them into a temporary folder and compare.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

gen="$build_dir/tools/balance/balance_gen"
if [ ! -x "$gen" ]; then
  echo "balance_up_to_date: skipped, $gen is not built"
  exit 0
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if ! "$gen" "$tmp"; then
  echo "balance_up_to_date: balance_gen failed"
  exit 1
fi
if ! differences=$(diff -r "$tmp" assets/data); then
  echo "balance_up_to_date: assets/data/ differs from what balance_gen writes:"
  echo "$differences" | head -40
  echo "regenerate with: $gen assets/data"
  exit 1
fi
echo "balance_up_to_date: assets/data/ matches balance_gen"

#!/usr/bin/env bash
# Every object template under assets/ must load: runs the validate tool from the build folder.
set -euo pipefail
build_dir=$1
cd "$(dirname "$0")/../.."

tool="$build_dir/tools/validate/validate"
if [ ! -x "$tool" ]; then
  echo "validate_assets: $tool is not built; skipped"
  exit 0
fi
"$tool" assets

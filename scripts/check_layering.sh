#!/usr/bin/env bash
# The engine never includes game code, and game models never include their UI.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
if hits=$(grep -rnE '#include\s*[<"](game|tools)/' engine 2>/dev/null); then
  echo "engine/ includes game code:"; echo "$hits"; status=1
fi
for model in puzzle adventure; do
  if [ -d "game/$model" ] && hits=$(grep -rnE "#include\s*[<\"]game/${model}_ui/" "game/$model"); then
    echo "game/$model includes its UI:"; echo "$hits"; status=1
  fi
done
exit $status

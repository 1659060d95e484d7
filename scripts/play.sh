#!/usr/bin/env bash
# Sets the machine up, builds the game in release and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target latchlands
exec build/release/game/app/latchlands "$@"

#!/usr/bin/env bash
# Builds Velmora and starts it. Arguments go to the game (see `velmora --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset default -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF > /dev/null
cmake --build --preset default --target velmora
exec build/default/apps/velmora/velmora "$@"

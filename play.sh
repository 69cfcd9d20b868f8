#!/usr/bin/env bash
# Sets up everything on a fresh machine, builds Pimu and starts it. Extra words go to the game
# (for example: ./play.sh /speed).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh play
cmake --preset release >/dev/null
cmake --build build-release -j"$(nproc)" --target pimu
cd build-release/game && exec ./pimu "$@"

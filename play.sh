#!/usr/bin/env bash
# Sets up everything on a fresh machine, builds Pimu and starts it. Extra words go to the game
# (for example: ./play.sh /speed).
set -euo pipefail
# How this script was called, so that the game can name it (without a display: ... --headless).
case "$0" in
  */*) export PIMU_STARTED_AS="$0" ;;
  *) export PIMU_STARTED_AS="./$0" ;;
esac
cd "$(dirname "$0")"
bash tools/install-deps.sh play
cmake --preset release >/dev/null
cmake --build build-release -j"$(nproc)" --target pimu
cd build-release/game && exec ./pimu "$@"

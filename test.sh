#!/usr/bin/env bash
# Sets up everything on a fresh machine, builds Pimu with warnings as errors and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh test
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)"
ctest --preset dev -j"$(nproc)"

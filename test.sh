#!/usr/bin/env bash
# Sets up everything on a fresh machine, builds Pimu with warnings as errors and runs all tests.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh test
cmake --preset dev >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

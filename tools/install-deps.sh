#!/usr/bin/env bash
# Installs what building, playing and testing Pimu need, from Debian's packages.
set -euo pipefail
packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  libsdl2-dev espeak-ng sox xvfb xauth xdotool clang-format python3
  clang libclang-rt-14-dev)  # the last two for the fuzz targets (tools/fuzz.sh), not for playing
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

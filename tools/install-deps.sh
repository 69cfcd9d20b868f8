#!/usr/bin/env bash
# Installs what Pimu needs from Debian's packages: "play" only what building and playing need
# (./play.sh), "test" (the default) that and what the tests, checks and tools need (./test.sh).
# Root installs at once, another user through sudo; without sudo the script names the missing
# packages and the command root runs, and ends with status 1.
set -euo pipefail
mode="${1:-test}"
# Building and playing.
play_packages=(cmake g++ make libpng-dev libsdl2-dev)
# Tests, benchmarks, tools and checks, on top of those.
test_packages=(pkg-config libgtest-dev libgmock-dev libbenchmark-dev espeak-ng sox xvfb xauth
  xdotool clang-format python3)
# The package test: dependencies of the package, menu and AppStream entries, lintian.
test_packages+=(dpkg-dev desktop-file-utils appstream lintian)
# The window tests: X libraries for reading the window back, fonts for SDL's message box.
test_packages+=(libx11-dev xfonts-base x11-utils)
# The fuzz targets (tools/fuzz.sh): clang and its fuzzer runtime.
test_packages+=(clang libclang-rt-14-dev)
# The Windows program: the cross compiler, zlib for Windows, the installer's builder, wine to run
# it; GoogleTest's sources (from libgtest-dev) are built for Windows too.
test_packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis wine64 zip unzip)
# The web page: its build, and a browser for its tests (Node.js runs them; playing needs none).
test_packages+=(emscripten chromium)
command -v node >/dev/null || test_packages+=(nodejs)
command -v npm >/dev/null || test_packages+=(npm)
case "$mode" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    # Nobody here to install for us: say what is missing and what root has to run.
    {
      echo "$0: these packages are missing: ${missing[*]}"
      echo "There is no sudo on this system, and only root can install packages. As root"
      echo "(for example after 'su -'), run:"
      echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
      echo "and then start this again."
    } >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# The game's window beside a bare SDL2 window program, under Xvfb: start-up to the first window,
# resident memory, and the CPU taken while the game waits on a still picture (with and without an
# audio device), on Pimu's opening question and on the title loop. Goals: start-up within 0.15 s,
# memory within 10 MB of the bare window, under 0.5 % of one core on a still picture.
# Usage: bench/desktop_bench.sh [BUILD_DIR]   (a release build; default build-release)
set -euo pipefail
build="$(cd "${1:-build-release}" && pwd)"
if [[ -z "${PIMU_BENCH_INNER:-}" ]]; then
  PIMU_BENCH_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
bare="$build/bench/bare_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
cd "$work/game"
ticks=$(getconf CLK_TCK)

now() { date +%s%N; }
# Best of five launches, in seconds, from the launch until a window of this title is on the
# screen; the program is ended then.
window_up() {
  local title=$1 best=""
  shift
  for _ in 1 2 3 4 5; do
    local t0 t1 pid
    t0=$(now)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do :; done
    t1=$(now)
    kill $pid
    wait $pid 2>/dev/null || true
    local d=$(((t1 - t0) / 1000))
    if [[ -z "$best" || $d -lt $best ]]; then best=$d; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }'
}
# Best of five launches, in seconds, of a program that ends right after its first picture.
startup() {
  local best=""
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(now)
    "$@" >/dev/null 2>&1
    t1=$(now)
    local d=$(((t1 - t0) / 1000))
    if [[ -z "$best" || $d -lt $best ]]; then best=$d; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }'
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# Waits settle seconds, then reports resident memory (MB) and the CPU share of one core (%) over
# the next window seconds.
measure() {
  local pid=$1 settle=$2 window=$3
  sleep "$settle"
  local c0 c1 rss
  c0=$(cpu_ticks "$pid")
  sleep "$window"
  c1=$(cpu_ticks "$pid")
  rss=$(rss_kb "$pid")
  awk -v r="$rss" -v c=$((c1 - c0)) -v w="$window" -v t="$ticks" \
    'BEGIN { printf "%.1f MB  %.2f %%", r / 1024, 100 * c / t / w }'
}

echo "start-up to the first window on the screen (best of 5):"
echo "  bare window   $(window_up bare "$bare" --scale 2) s"
echo "  pimu          $(window_up "Pimu – Vier in einer Reihe" ./pimu --scale 2) s"
echo "launch to exit after the first picture, closing the audio device included (best of 5):"
echo "  bare window   $(startup "$bare" --scale 2 --once) s"
echo "  pimu          $(startup ./pimu --scale 2 --until 0.001) s"

"$bare" --scale 2 &
pid=$!
echo "bare window, waiting:              $(measure $pid 2 10)"
kill $pid
wait $pid 2>/dev/null || true

# Without a mouse driver the game shows its message and waits for a key: a still picture.
./pimu --scale 2 --no-mouse --until 40 >/dev/null 2>&1 &
pid=$!
echo "pimu, still picture waiting:       $(measure $pid 4 20)"
kill $pid
wait $pid 2>/dev/null || true

SDL_AUDIODRIVER=none ./pimu --scale 2 --no-mouse --until 40 >/dev/null 2>&1 &
pid=$!
echo "  the same without an audio device:  $(measure $pid 4 20)"
kill $pid
wait $pid 2>/dev/null || true

# With the key file Pimu skips the title and asks his opening question; from about 20 s on he
# waits for the answer, blinking now and then.
touch Pimu.key
./pimu --scale 2 '!' --until 60 >/dev/null 2>&1 &
pid=$!
echo "pimu, waiting for an answer:       $(measure $pid 22 20)"
kill $pid
wait $pid 2>/dev/null || true
rm -f Pimu.key

./pimu --scale 2 --until 40 >/dev/null 2>&1 &
pid=$!
echo "pimu, title loop with music:       $(measure $pid 4 20)"
kill $pid
wait $pid 2>/dev/null || true

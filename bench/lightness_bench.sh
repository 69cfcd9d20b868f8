#!/usr/bin/env bash
# The game's window screen by screen beside a bare SDL2 window, under Xvfb with SDL's dummy
# audio driver (its thread runs as a device's would): the time from the launch to the first
# pixel other than black (medians of 5 alternating launches), and for each screen the CPU share
# of one core and the wake-ups a second (context switches of all threads). Then the page, when
# a web build is given (bench/page_bench.mjs). Goals: first picture within 0.2 s and at most
# twice the bare window's; every screen at most 0.5 % of a core with sound, at most 20 wake-ups
# a second while waiting.
# Usage: bench/lightness_bench.sh [BUILD_DIR [WEB_PAGE_DIR]]   (a release build with
# PIMU_BENCH=ON; default build-release)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build-release}" && pwd)"
page="${2:-}"
[[ -n "$page" ]] && page="$(cd "$page" && pwd)"
if [[ -z "${PIMU_BENCH_INNER:-}" ]]; then
  PIMU_BENCH_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$page"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
bare="$build/bench/bare_window"
probe="$build/bench/window_probe"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
cd "$work/game"
ticks=$(getconf CLK_TCK)
title="Vier in einer Reihe"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Context switches of every thread of the process: each one a wake-up or a preemption.
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}
# Over the window seconds from now: the CPU share of one core (%) and the wake-ups a second.
measure() {
  local pid=$1 window=$2 c0 c1 w0 w1
  c0=$(cpu_ticks "$pid")
  w0=$(switches "$pid")
  sleep "$window"
  c1=$(cpu_ticks "$pid")
  w1=$(switches "$pid")
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v s="$window" -v t="$ticks" \
    'BEGIN { printf "%6.2f %%  %5.1f wake-ups/s", 100 * c / t / s, w / s }'
}
# Starts the game with its arguments; after `from` seconds measures for `window` seconds.
screen() {
  local name=$1 from=$2 window=$3
  shift 3
  ./pimu --scale 2 "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$from"
  printf '  %-28s %s\n' "$name" "$(measure $pid "$window")"
  kill $pid
  wait $pid 2>/dev/null || true
}

echo "window: launch to the first pixel other than black (median of 5, alternating):"
: >"$work/bare.s"
: >"$work/pimu.s"
for _ in 1 2 3 4 5; do
  "$probe" first-picture bare 10 "$bare" --scale 2 >>"$work/bare.s" 2>/dev/null
  "$probe" first-picture "$title" 10 ./pimu --scale 2 --until 5 >>"$work/pimu.s" 2>/dev/null
done
b=$(median <"$work/bare.s")
p=$(median <"$work/pimu.s")
printf '  bare window %s s   pimu %s s   ratio %s\n' "$b" "$p" \
  "$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.2f", p / b }')"

echo "window: CPU of one core and wake-ups a second, screen by screen (with sound):"
"$bare" --scale 2 &
pid=$!
sleep 2
printf '  %-28s %s\n' "bare window, still" "$(measure $pid 10)"
kill $pid
wait $pid 2>/dev/null || true

screen "title loop with music" 6 20 --until 40
# With the key file Pimu skips the title, speaks his greeting and his question (6 to 21 s),
# then waits for the answer, blinking now and then (22 to 48 s).
touch Pimu.key
./pimu --scale 2 '!' --until 60 >/dev/null 2>&1 &
pid=$!
sleep 6
printf '  %-28s %s\n' "Pimu speaking" "$(measure $pid 14)"
sleep 4
printf '  %-28s %s\n' "waiting for an answer" "$(measure $pid 20)"
kill $pid
wait $pid 2>/dev/null || true
rm -f Pimu.key
# A list that any series enters, and Esc on the title page: the name prompt with its blinking
# frame, from about 12 s on, the music playing.
for _ in 1 2 3 4 5 6 7 8 9 10; do printf 'Lena\r\n 9 \r\n 0 \r\n-32000 \r\n'; done >4_brimol.lst
echo "at 4.0 key ESC" >"$work/escape.script"
screen "high-score entry" 14 20 --script "$work/escape.script" --until 60
./pimu --scale 2 --script "$work/escape.script" --until 60 >/dev/null 2>&1 &
pid=$!
sleep 14
# A pixel of the prompt's frame (60, 330), enlarged twice.
echo "  the name prompt's frame in 40 looks 0.25 s apart (colour, looks):"
"$probe" colours "$title" 120 660 40 250 | sed 's/^/    /'
kill $pid
wait $pid 2>/dev/null || true

if [[ -n "$page" ]]; then
  echo "page (headless Chromium) beside a bare canvas page redrawn at 60 Hz:"
  NODE_PATH="$here/../tests/web/node_modules" node "$here/page_bench.mjs" "$page" "$here/bare_page.html"
fi

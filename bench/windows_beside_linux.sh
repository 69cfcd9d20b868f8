#!/usr/bin/env bash
# The Windows program under wine beside the Linux window, in the same run under Xvfb: start-up to
# the first window on the screen, and the CPU taken while the game waits on the title page, while
# Pimu speaks and while he waits for the answer to his first question (the Windows program's own
# process, and wine's server, which carries its window messages); the sizes of the installer and
# the zip.
# Usage: bench/windows_beside_linux.sh [LINUX_BUILD [WINDOWS_BUILD]]
#   (default build-release and build-windows; the Linux build with its window)
# PIMU_BENCH_SCALE (default 1) enlarges both windows by that factor, up to 4, on a screen that
# holds them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
linux="$(cd "${1:-$root/build-release}" && pwd)"
windows="$(cd "${2:-$root/build-windows}" && pwd)"
if [[ -z "${PIMU_BENCH_INNER:-}" ]]; then
  PIMU_BENCH_INNER=1 exec xvfb-run -a -s "-screen 0 2880x2160x24" "$0" "$linux" "$windows"
fi
source "$root/tests/windows/wine_prefix.sh"
scale="${PIMU_BENCH_SCALE:-1}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
title="Pimu – Vier in einer Reihe"
mkdir "$work/linux" "$work/windows"
cp -r "$root/data/." "$work/linux/"
cp -r "$root/data/." "$work/windows/"
ticks=$(getconf CLK_TCK)
now() { date +%s%N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Seconds from the launch until the window is on the screen, best of three; the program is ended
# then (wine's own processes stay up between the launches, as they do on a desktop). Wine runs
# the Windows program in the process it was started as.
window_up() {
  local best=""
  for _ in 1 2 3; do
    local t0 t1 pid
    t0=$(now)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do sleep 0.005; done
    t1=$(now)
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    local d=$(((t1 - t0) / 1000))
    if [[ -z "$best" || $d -lt $best ]]; then best=$d; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }'
}
# The CPU share of one core (%) of each process over window seconds, after settle seconds.
cpu_shares() {
  local settle=$1 window=$2
  shift 2
  sleep "$settle"
  local before=() pid i=0
  for pid in "$@"; do before+=("$(cpu_ticks "$pid")"); done
  sleep "$window"
  for pid in "$@"; do
    awk -v c=$(($(cpu_ticks "$pid") - before[i])) -v w="$window" -v t="$ticks" \
      'BEGIN { printf "%.1f %% ", 100 * c / t / w }'
    i=$((i + 1))
  done
}

wine "$windows/game/pimu.exe" --headless --until 1 >/dev/null 2>&1  # the prefix's first start
echo "both windows enlarged by $scale"
echo "start-up to the first window on the screen (best of 3):"
echo "  Linux window         $(cd "$work/linux" && window_up "$linux/game/pimu" --scale "$scale") s"
echo "  Windows under wine   $(cd "$work/windows" && window_up "$wine_program" "$windows/game/pimu.exe" --scale "$scale") s"

echo "CPU of one core while the title page stands (3 s to settle, then 10 s):"
(cd "$work/linux" && "$linux/game/pimu" --scale "$scale" >/dev/null 2>&1) &
linux_pid=$!
echo "  Linux window         $(cpu_shares 3 10 $linux_pid)"
kill $linux_pid 2>/dev/null || true
wait $linux_pid 2>/dev/null || true

# The prefix's own server: the one whose environment names this prefix.
prefix_server() {
  local candidate server=""
  for candidate in $(pgrep wineserver); do
    if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      server=$candidate
    fi
  done
  echo "${server:-$1}"
}
cd "$work/windows"
"$wine_program" "$windows/game/pimu.exe" --scale "$scale" >/dev/null 2>&1 &
pid=$!
cd "$work"
sleep 1
echo "  Windows under wine   $(cpu_shares 2 10 "$pid" "$(prefix_server "$pid")") (pimu.exe, wineserver)"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true

# With the launcher's marker the match begins at once: Pimu greets and asks his first question
# from about 12.6 to 28 s (his mouth moves, little of the picture changes) and waits for the
# answer until about 54 s. Both programs run side by side, with the same seed.
: >"$work/linux/Pimu.key"
: >"$work/windows/Pimu.key"
(cd "$work/linux" && exec "$linux/game/pimu" --scale "$scale" --seed 1 --until 60 >/dev/null 2>&1) &
linux_pid=$!
(cd "$work/windows" && exec "$wine_program" "$windows/game/pimu.exe" --scale "$scale" --seed 1 \
  --until 60 >/dev/null 2>&1) &
pid=$!
sleep 1
server="$(prefix_server "$pid")"
side_by_side() {  # SETTLE SECONDS: the three shares, printed
  local shares
  shares="$(cpu_shares "$1" "$2" "$linux_pid" "$pid" "$server")"
  echo "  Linux window         $(echo "$shares" | awk '{ print $1, $2 }')"
  echo "  Windows under wine   $(echo "$shares" | awk '{ print $3, $4, $5, $6 }') (pimu.exe, wineserver)"
}
echo "CPU of one core while Pimu speaks his greeting and first question (13 to 27 s):"
side_by_side 12 14
echo "CPU of one core while Pimu waits for the answer to his first question (31 to 41 s):"
side_by_side 4 10
kill $linux_pid $pid 2>/dev/null || true
wait $linux_pid $pid 2>/dev/null || true
echo "package sizes: $(stat -c '%n %s' "$windows"/Pimu-Setup-*.exe "$windows"/Pimu-*-portable.zip | sed "s|$windows/||g" | tr '\n' ' ')"

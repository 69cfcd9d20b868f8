#!/usr/bin/env bash
# Input that comes through the window system reaches the game at once: under Xvfb, a key pressed
# on the title page brings the high-score list long before the title would go on by itself, and
# both mouse buttons pressed together end the program.
# Usage: real_input.sh PATH/TO/game/pimu
set -euo pipefail
source "$(dirname "$0")/under_xvfb.sh"
under_xvfb xdotool -- "$0" "$@"
game="$(cd "$(dirname "$1")" && pwd)"
work="$(mktemp -d)"
cp -r "$game" "$work/game"
cd "$work/game"
trace="$work/trace.txt"
SDL_AUDIODRIVER=dummy ./pimu --scale 1 --until 40 --trace "$trace" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

# Waits up to 10 s for a trace line matching the pattern.
await() {
  for _ in $(seq 200); do
    if grep -q "$1" "$trace" 2>/dev/null; then return 0; fi
    sleep 0.05
  done
  echo "no '$1' in the trace:"
  cat "$trace"
  exit 1
}
# The virtual second of the first trace line matching the pattern.
second_of() { awk -v p="$1" '$0 ~ p { print $1; exit }' "$trace"; }

await "page title"
window=$(xdotool search --name "Vier in einer Reihe" | head -1)
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key space
await "page list"
listed=$(second_of "page list")
# Left alone, the title page stays about eight seconds.
if ! awk -v a="$listed" -v b="$(second_of 'page title')" 'BEGIN { exit !(a - b < 5) }'; then
  echo "the key did not lead on: title page at $(second_of 'page title') s, list at $listed s"
  exit 1
fi
echo "title page at $(second_of 'page title') s, key pressed, high-score list at $listed s"

xdotool mousemove --window "$window" 320 240 mousedown 1 mousedown 3
await "end buttons"
wait $pid || true
echo "both buttons: $(grep 'end buttons' "$trace")"

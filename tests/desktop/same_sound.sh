#!/usr/bin/env bash
# The sound a scripted run in the window sends to the audio device (SDL's disk driver writes it
# to a file) matches the headless rendering of the same run in pitch and timing.
# Usage: same_sound.sh PATH/TO/game/pimu PATH/TO/sound_compare
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(cd "$(dirname "$1")" && pwd)"
compare="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/window"
cp -r "$game" "$work/headless"
args=(--seed 5 --until 12 --script "$here/watched_run.script")
(cd "$work/window" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/disk.raw" \
  "$here/run_in_window.sh" ./pimu "${args[@]}")
(cd "$work/headless" && ./pimu --headless "${args[@]}" --audio "$work/headless.wav")
"$compare" "$work/headless.wav" "$work/disk.raw"

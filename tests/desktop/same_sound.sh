#!/usr/bin/env bash
# The sound a scripted run in the window sends to the audio device (SDL's disk driver writes it
# to a file) matches the headless rendering of the same run in pitch and timing: the title loop
# with its music, and Pimu's opening question answered after a quiet wait.
# Usage: same_sound.sh PATH/TO/game/pimu PATH/TO/sound_compare
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(cd "$(dirname "$1")" && pwd)"
compare="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# compare_run NAME KEYFILE ARGS...: KEYFILE yes leaves the launcher's key file in both folders.
compare_run() {
  local name=$1 keyfile=$2
  shift 2
  cp -r "$game" "$work/$name-window"
  cp -r "$game" "$work/$name-headless"
  if [[ $keyfile == yes ]]; then touch "$work/$name-window/Pimu.key" "$work/$name-headless/Pimu.key"; fi
  # The disk driver opens its file afresh each time the device opens; through a pipe nothing
  # written before is lost.
  (cd "$work/$name-window" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/stdout \
    "$here/run_in_window.sh" ./pimu "$@" | cat >"$work/$name.raw")
  (cd "$work/$name-headless" && ./pimu --headless "$@" --audio "$work/$name.wav")
  echo "$name:"
  "$compare" "$work/$name.wav" "$work/$name.raw"
}

compare_run title no --seed 5 --until 12 --script "$here/watched_run.script"
compare_run answer yes '!' --until 29 --script "$here/quiet_answer.script"

#!/usr/bin/env bash
# A scripted run in the window and the same run headless show the same picture at the same
# virtual times, pixel for pixel, and leave the same trace.
# Usage: same_picture.sh PATH/TO/game/pimu
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(cd "$(dirname "$1")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/window"
cp -r "$game" "$work/headless"
times=(2.7 4.0 6.0 8.5 10.5 12.5)
shots() { for t in "${times[@]}"; do printf -- '--shot %s:%s/%s-%s.png ' "$t" "$work" "$1" "$t"; done; }
args=(--seed 11 --time 09:30:00 --until 13 --script "$here/watched_run.script")
(cd "$work/window" && "$here/run_in_window.sh" ./pimu "${args[@]}" --trace "$work/window.trace" \
  $(shots window))
(cd "$work/headless" && ./pimu --headless "${args[@]}" --trace "$work/headless.trace" \
  $(shots headless))
status=0
for t in "${times[@]}"; do
  if cmp -s "$work/window-$t.png" "$work/headless-$t.png"; then
    echo "same picture at $t s"
  else
    echo "DIFFERENT picture at $t s"
    status=1
  fi
done
if ! diff "$work/headless.trace" "$work/window.trace"; then
  echo "DIFFERENT trace"
  status=1
fi
exit $status

#!/usr/bin/env bash
# Runs a command that opens the game's window: under Xvfb when it is there, else on SDL's
# offscreen video driver, so the check needs no desktop. Sound goes where SDL_AUDIODRIVER says
# (dummy unless the caller chose).
set -euo pipefail
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
export SDL_VIDEODRIVER=offscreen
exec "$@"

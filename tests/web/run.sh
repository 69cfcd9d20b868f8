#!/usr/bin/env bash
# The page in a headless Chromium: builds the web preset, serves the page on 127.0.0.1 and runs
# the page's tests under node's own test runner. The title picture is compared with the headless
# program's, so the dev build in build/ must be there (./test.sh makes it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
# Debian's emcc finds its Node.js modules here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build build-web -j"$(nproc)"
ls -l build-web/page/* | awk '{ total += $5; printf "page: %s %d bytes\n", $NF, $5 }
  END { printf "page: %d bytes in all\n", total }'

cd tests/web
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --loglevel=error
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/page" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
    2>/dev/null && break
  sleep 0.1
done
PIMU_PAGE="http://127.0.0.1:$port/index.html" PIMU_HEADLESS="$root/build/game/pimu" \
  timeout 1500 node --test --test-concurrency=2

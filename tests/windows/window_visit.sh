#!/usr/bin/env bash
# The Windows window under wine and Xvfb, played by a child at the real mouse and keyboard
# (child_by_hand.py, through xdotool): the whole visit ends through the good-bye with Lena in the
# list, and the window's picture on the title page equals the headless picture at the same
# virtual time.
#   tests/windows/window_visit.sh [--look-and-leave] WINDOW_BUILD LINUX_BUILD
# The visit runs in real time, as the window paces the game against the wall clock: about four
# minutes when the child wins the first game. Most of it is Pimu's speech, which no child can
# hurry; the child does what shortens the visit (a key on every title page, no rules, no second
# game once it leads). The list holds ten low places, so that a series with more games won by
# the child than by the monkey earns a place; a child who loses a game plays on, a game more
# each time (about two minutes).
# With --look-and-leave the child only looks at the title page and ends the program with both
# mouse buttons: the picture and real input in seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tests/windows"
leave=()
[ "${1:-}" = --look-and-leave ] && leave=(--look-and-leave) && shift
windows="$(cd "$1" && pwd)"
linux="$(cd "$2" && pwd)"
source "$root/tests/desktop/under_xvfb.sh"
under_xvfb xdotool python3 -- "$0" "${leave[@]}" "$@"
[ -n "${WINEPREFIX:-}" ] && [ -n "${work:-}" ] || source "$here/wine_prefix.sh"
wine_program="${PIMU_WINE:-/usr/lib/wine/wine64}"
wine() { "$wine_program" "$@"; }
fail() { echo "windows window test: $*" >&2; exit 1; }

seed=15
look_at=6.0  # the title page stands still from about 2.7 to 9.7 s
folder="$(mktemp -d -p "${work:-/tmp}")"
mkdir "$folder/window" "$folder/headless"
cp -r "$root/data/." "$folder/window/"
cp -r "$root/data/." "$folder/headless/"
# Ten places of Opa's with performances 10 down to 1 (40 lines: name, the two sides' wins and
# the performance, CR LF), in both folders, so both show the same list on the title loop.
for place in 1 2 3 4 5 6 7 8 9 10; do
  printf 'OPA\r\n 0 \r\n 1 \r\n %d \r\n' $((11 - place))
done >"$folder/window/4_brimol.lst"
cp "$folder/window/4_brimol.lst" "$folder/headless/"
trace="$folder/window.trace"
started=$(date +%s)
# The child gives up on a program that stalls or a visit that goes on too long (after 1500 s);
# the program's own limit lies beyond.
(cd "$folder/window" && exec "$wine_program" "$windows/game/pimu.exe" --scale 1 --seed "$seed" \
  --until 1800 --trace "$trace" >"$folder/window.log" 2>&1) &
program=$!

# The window's X window is its inside: 640 x 480 at factor 1.
for _ in $(seq 600); do
  window="$(xdotool search --name "Vier in einer Reihe" 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window came up: $(cat "$folder/window.log")"
python3 "$here/child_by_hand.py" "${leave[@]}" "$trace" "$window" "$linux/tests/knowing_child" \
  "$look_at" "$linux/tests/window_shot" "$window" "$folder/window-$look_at.png" || {
  kill "$program" 2>/dev/null || true
  fail "the child did not get through (the program's output: $(tail -5 "$folder/window.log"))"
}
# The program's exit status; it must end within 30 s of the child's seeing its end line.
program_status() {
  for _ in $(seq 300); do
    if ! kill -0 "$program" 2>/dev/null; then
      wait "$program"
      return
    fi
    sleep 0.1
  done
  kill "$program" 2>/dev/null || true
  fail "the program did not end after its trace's end line: $(tail -3 "$trace")"
}
if [ ${#leave[@]} -gt 0 ]; then
  program_status || true
  grep -q ' end buttons$' "$trace" || fail "both buttons did not end the program: $(tail -3 "$trace")"
else
  program_status || fail "the window's visit ended with status $?: $(tail -5 "$folder/window.log")"
  grep -q ' end series$' "$trace" || fail "the visit did not end with the series: $(tail -5 "$trace")"
  grep -q ' speak 14 ' "$trace" || fail "no good-bye (situation 14) in the trace: $(tail -5 "$trace")"
  [ "$(grep -c '^LENA' "$folder/window/4_brimol.lst")" -eq 1 ] ||
    fail "Lena is not in the list: $(tr -d '\r' <"$folder/window/4_brimol.lst" | paste -sd' ')"
  echo "windows window test: the visit by hand took $(($(date +%s) - started)) s," \
    "$(grep -c ' game ' "$trace") game(s), $(grep ' score ' "$trace" | tail -1 | cut -d' ' -f3-)" \
    "(monkey : child)"
fi
grep -q 'kein Ton' "$folder/window.log" || echo "windows window test: (a sound device was there)"

(cd "$folder/headless" && wine "$windows/game/pimu.exe" --headless --seed "$seed" \
  --until 8 --shot "$look_at:$folder/headless-$look_at.png")
cmp "$folder/window-$look_at.png" "$folder/headless-$look_at.png" ||
  fail "the window's picture at $look_at s is not the headless one"
if [ ${#leave[@]} -gt 0 ]; then
  echo "windows window test: the window shows the headless picture; both buttons end it"
else
  echo "windows window test: the window shows the headless picture; a visit by hand ends in the list"
fi

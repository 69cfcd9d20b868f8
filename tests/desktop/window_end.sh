#!/usr/bin/env bash
# How the window ends, under Xvfb with real X input (xdotool):
# - an error (a missing data file) opens a message box; once it is dismissed the window still
#   shows the message on its text screen until a key is pressed; the exit status is 1;
# - the set-up screen's save keeps its last words on the window until a click; Esc there closes
#   the window at once;
# - a --scale too large for the screen is lowered to what fits, and said;
# - without any display the program says so and ends with status 1, instead of running unseen;
# - the title, read back as the window managers read it: _NET_WM_NAME in UTF-8 and WM_NAME;
# - a window made larger fills the largest 4:3 area of it.
# Usage: window_end.sh PATH/TO/game/pimu PATH/TO/window_text
set -euo pipefail
source "$(dirname "$0")/under_xvfb.sh"
under_xvfb xdotool xwininfo xprop -- "$0" "$@"
game="$(cd "$(dirname "$1")" && pwd)"
window_text="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
work="$(mktemp -d)"
pid=""
trap '[[ -n $pid ]] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

source "$(dirname "$0")/window_helpers.sh"

# Waits up to 10 s until the window shows all the texts.
shows() {
  local id=$1
  shift
  for _ in $(seq 100); do
    if "$window_text" "$id" "$@" 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  "$window_text" "$id" "$@"
}

still_there() {
  sleep "$1"
  kill -0 "$pid" 2>/dev/null || fail "$2: the window went without being let go"
}

title="Pimu – Vier in einer Reihe"
prompt="Bitte ein Tastendruck für Spielende"

# An error: the message box, then the message on the window until a key.
cp -r "$game" "$work/error"
rm "$work/error/Pimu_INI.TOK"
start "$work/error"
box=$(window_named "Pimu – Fehler") || fail "no message box for the error"
win=$(window_named "$title") || fail "no window titled '$title'"
still_there 0.5 "error with its message box"
xdotool key --window "$box" Return
for _ in $(seq 100); do
  xwininfo -root -children | grep -q "Pimu – Fehler" || break
  sleep 0.05
done
shows "$win" "Datei nicht gefunden: Pimu_INI.TOK" "$prompt" || fail "the error is not on the window"
still_there 1 "error after the message box"
xdotool windowfocus --sync "$win" key space
ended_within 5 || fail "the key did not let the window go"
[[ $status -eq 1 ]] || fail "exit status $status after an error, not 1"
grep -q "Datei nicht gefunden: Pimu_INI.TOK" "$work/error/stderr.txt" ||
  fail "the error is not on standard error"
echo "error: message box, message on the window until a key, exit status 1"

# Starts the set-up screen in a fresh copy of the game folder; its window in $win.
setup_screen() {
  cp -r "$game" "$work/$1"
  start "$work/$1" /SPEED
  win=$(window_named "$title") || fail "no window for the set-up screen"
  shows "$win" "TONSPEED" >/dev/null || fail "no set-up screen"
}

# The set-up screen's save: its last words stay until a click; no message box.
setup_screen setup
# The title as a window manager finds it, read back in a UTF-8 locale: the name of today's
# window managers, and the old one of those that know only WM_NAME (compound text, which xprop
# decodes as they do).
for property in "_NET_WM_NAME(UTF8_STRING)" "WM_NAME(COMPOUND_TEXT)"; do
  got=$(LC_ALL=C.UTF-8 xprop -id "$win" "${property%%(*}")
  [[ $got == "$property = \"$title\"" ]] || fail "the window's ${property%%(*} reads: $got"
done
echo "title: _NET_WM_NAME and WM_NAME read back as \"$title\""
xdotool windowfocus --sync "$win" key Return
shows "$win" "Parameter File PIMU.PAR ist vorbereitet: viel Spaß!" "$prompt" ||
  fail "the set-up screen's last words are not on the window"
[[ -f $work/setup/PIMU.PAR ]] || fail "PIMU.PAR was not written"
still_there 1 "set-up screen after the save"
if xwininfo -root -children | grep -q "Fehler"; then fail "a message box for a save"; fi
xdotool mousemove --window "$win" 320 240 click 1
ended_within 5 || fail "the click did not let the window go"
[[ $status -eq 0 ]] || fail "exit status $status after the save, not 0"
echo "set-up screen: saved, its last words on the window until a click, exit status 0"

# Esc on the set-up screen is an ordinary end: the window closes at once.
setup_screen setup-esc
xdotool windowfocus --sync "$win" key Escape
ended_within 3 || fail "Esc on the set-up screen did not close the window"
echo "set-up screen: Esc closes the window at once"

# A window made larger fills the largest 4:3 area, scaled crisply where no whole factor fills
# it: 1000 x 800 shows the text page at 1000 x 750, each screen pixel where it belongs.
setup_screen resize
xdotool windowmove --sync "$win" 0 0 windowsize --sync "$win" 1000 800
shows "$win" "TONSPEED" >/dev/null || fail "the set-up screen is not where a 1000 x 800 window puts it"
xdotool windowfocus --sync "$win" key Escape
ended_within 3 || fail "Esc on the resized set-up screen did not close the window"
echo "resized to 1000 x 800: the picture fills 1000 x 750"

# A factor too large for the 1280 x 1024 screen is lowered to 2.
cp -r "$game" "$work/scale"
(cd "$work/scale" && exec ./pimu --scale 3 2>"$work/scale/stderr.txt") &
pid=$!
win=$(window_named "$title") || fail "no window with --scale 3: $(cat "$work/scale/stderr.txt")"
size=$(xwininfo -id "$win" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[[ $size == 1280x960 ]] || fail "--scale 3 on 1280 x 1024 opened a window of $size"
grep -q -- "--scale 3 passt nicht auf die Anzeige, nehme 2" "$work/scale/stderr.txt" ||
  fail "the lowered factor is not said: $(cat "$work/scale/stderr.txt")"
kill "$pid"
wait "$pid" || true
pid=""
echo "--scale 3: a window of $size, and said so"

# No display at all: the message, German throughout, naming the command that plays without a
# window where the program was started from (./play.sh says how it was called), exit status 1,
# at once, and nothing else on the terminal.
cp -r "$game" "$work/nodisplay"
no_display="pimu: kein Fenster: Keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt). Ohne Fenster spielen:"
for started in "" ./play.sh; do
  status=0
  (cd "$work/nodisplay" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR \
    PIMU_STARTED_AS="$started" timeout 20 ./pimu >/dev/null 2>"$work/nodisplay/stderr.txt") ||
    status=$?
  [[ $status -eq 1 ]] || fail "without a display the exit status is $status, not 1"
  [[ $(cat "$work/nodisplay/stderr.txt") == "$no_display ${started:-./pimu} --headless" ]] ||
    fail "without a display: $(cat "$work/nodisplay/stderr.txt")"
done
echo "no display: $(cat "$work/nodisplay/stderr.txt")"

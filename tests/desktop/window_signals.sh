#!/usr/bin/env bash
# The window ends on SIGTERM, SIGINT and SIGHUP at any moment, under Xvfb:
# - while an error's message box is up (which shows the whole German text also in the C locale):
#   the window and the box go within 2 s;
# - in the intro and in the match: the window goes within 2 s, the high-score list that was
#   there is as it was and no half-written file is left;
# - while the set-up screen's last words are kept after its save: the saved file stays;
# - a SIGHUP that the starting program set to be ignored (nohup) stays ignored.
# Usage: window_signals.sh PATH/TO/game/pimu
set -euo pipefail
source "$(dirname "$0")/under_xvfb.sh"
under_xvfb xwininfo -- "$0" "$@"
source "$(dirname "$0")/window_helpers.sh"
game="$(cd "$(dirname "$1")" && pwd)"
work="$(mktemp -d)"
pid=""
trap '[[ -n $pid ]] && kill -KILL $pid 2>/dev/null; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
# Background jobs of a script ignore SIGINT unless they run under job control, as a terminal's
# foreground program does.
set -m

title="Pimu – Vier in einer Reihe"
box_title="Pimu – Fehler"

# The width of the top-level window whose title contains the text.
width_of() {
  xwininfo -root -children | awk -v t="$1" 'index($0, t) {
    for (i = 1; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+[+-]/) { split($i, g, "x"); print g[1]; exit }
  }'
}
# Waits up to 2 s until no top-level window's title contains the text.
gone() {
  for _ in $(seq 40); do
    xwininfo -root -children | grep -q "$1" || return 0
    sleep 0.05
  done
  return 1
}
# signal_ends SIGNAL WHAT [STATUS]: the signal ends the game, its window and its box within 2 s,
# with the exit status (0 unless given).
signal_ends() {
  kill -s "$1" "$pid"
  ended_within 2 || fail "$2: SIG$1 did not end the program within 2 s"
  gone "$title" || fail "$2: the window is still there after SIG$1"
  gone "$box_title" || fail "$2: the message box is still there after SIG$1"
  [[ $status -eq ${3:-0} ]] || fail "$2: exit status $status after SIG$1, not ${3:-0}"
  echo "$2: SIG$1 ends the program"
}

# An error whose message has an umlaut: a game folder that cannot be made. The box's width shows
# whether its whole text is drawn: in the C locale as wide as in a UTF-8 one. A box is mapped at
# its smallest (200 pixels) and takes its size a moment later.
touch "$work/datei"
# box_width_within WANT: waits up to 5 s until the box is wider than its smallest (WANT empty)
# or WANT pixels wide; its width in $width.
box_width_within() {
  for _ in $(seq 100); do
    width=$(width_of "$box_title")
    if [[ -n $width && ( ( -z $1 && $width -gt 200 ) || $width == "$1" ) ]]; then return 0; fi
    sleep 0.05
  done
  return 1
}
whole=""
for locale in C.UTF-8 C; do
  mkdir -p "$work/error-$locale"
  cp "$game/pimu" "$work/error-$locale/"
  LC_ALL=$locale start "$work/error-$locale" --folder "$work/datei/pimu"
  window_named "$box_title" >/dev/null || fail "no message box for the error ($locale)"
  box_width_within "$whole" ||
    fail "the message box is ${width:-not} pixels wide in the $locale locale, not ${whole:-more than 200}"
  whole=$width
  signal_ends TERM "the error's message box ($locale)" 1
done
echo "the message box shows its whole text in the C locale ($whole pixels wide)"

# A folder with a high-score list of its own, to be found as it was.
{
  printf 'LENA\r\n 191 \r\n 2 \r\n 0 \r\n'
  for _ in $(seq 9); do printf -- '-\r\n 0 \r\n 0 \r\n 0 \r\n'; done
} >"$work/4_brimol.lst"
# signal, moment, what is running then (with the launcher marker the match begins at once)
plays=("TERM 3 intro" "INT 8 match" "HUP 8 match")
for play in "${plays[@]}"; do
  read -r signal moment part <<<"$play"
  folder="$work/play-$signal"
  cp -r "$game" "$folder"
  cp "$work/4_brimol.lst" "$folder/"
  [[ $part == match ]] && touch "$folder/Pimu.key"
  start "$folder"
  window_named "$title" >/dev/null || fail "no window for SIG$signal"
  sleep "$moment"
  kill -0 "$pid" 2>/dev/null || fail "the game ended before SIG$signal"
  signal_ends "$signal" "the $part"
  cmp -s "$work/4_brimol.lst" "$folder/4_brimol.lst" || fail "SIG$signal changed the high-score list"
  leftovers=$(cd "$folder" && ls -A | grep '^\.' || true)
  [[ -z $leftovers ]] || fail "SIG$signal left half-written files: $leftovers"
done

# Started with SIGHUP ignored (nohup): a hang-up leaves it playing, SIGTERM still ends it.
cp -r "$game" "$work/nohup"
(cd "$work/nohup" && trap '' HUP && exec ./pimu --scale 1 2>"$work/nohup/stderr.txt") &
pid=$!
window_named "$title" >/dev/null || fail "no window when started with SIGHUP ignored"
kill -s HUP "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "an ignored SIGHUP ended the program"
signal_ends TERM "started with SIGHUP ignored"

# The set-up screen's save, its last words kept: SIGHUP lets the window go, the file stays.
cp -r "$game" "$work/setup"
printf 'at 5 key ENTER\n' >"$work/setup/enter.script"
start "$work/setup" --script enter.script /SPEED
window_named "$title" >/dev/null || fail "no window for the set-up screen"
for _ in $(seq 200); do
  [[ -f $work/setup/PIMU.PAR ]] && break
  sleep 0.05
done
[[ -f $work/setup/PIMU.PAR ]] || fail "the set-up screen did not save"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the set-up screen's last words were not kept"
cp "$work/setup/PIMU.PAR" "$work/saved.par"
signal_ends HUP "the kept last screen"
cmp -s "$work/saved.par" "$work/setup/PIMU.PAR" || fail "SIGHUP changed the saved PIMU.PAR"

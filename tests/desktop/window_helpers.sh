# Sourced by the desktop tests that watch the window from outside (xwininfo): finding a window
# by its title and waiting for the game to end. The game's process id is in $pid.

# xwininfo writes the windows' titles in the locale's characters: under C it has no "–" and
# prints a conversion failure instead of the message box's title. (The game started from here
# runs in this locale too, unless a test names another.)
export LC_ALL=C.UTF-8

fail() {
  echo "FAILED: $*"
  exit 1
}

# The id of the top-level window whose title contains the text. Waits up to 30 s: a window
# shows within a second, but on a machine busy with a parallel test run the message box's own
# process has taken more than 10 s to map its window.
window_named() {
  for _ in $(seq 600); do
    local id
    id=$(xwininfo -root -children 2>/dev/null | awk -v t="$1" 'index($0, t) { print $1; exit }')
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Waits up to $1 seconds for the game to end; its exit status in $status.
ended_within() {
  for _ in $(seq $(($1 * 20))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      pid=""
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Starts the game of a game folder in the background, its errors in the folder's stderr.txt.
start() {
  local folder=$1
  shift
  (cd "$folder" && exec ./pimu --scale 1 "$@" 2>"$folder/stderr.txt") &
  pid=$!
}

#!/usr/bin/env bash
# cmake --install --prefix ~/.local, as README says, by one user, and the installed program
# started by that user and by a second one (another HOME): each start ends with "end until",
# each user gets a game folder of their own, and the installed files stay as they were.
# Usage: local_install_test.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "local install test: $*" >&2; exit 1; }

first="$work/anna" second="$work/ben"
mkdir -p "$first" "$second" "$work/cwd"
prefix="$first/.local"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
program="$prefix/bin/pimu"
[ -x "$program" ] || fail "no program in $prefix/bin"
# What the installation put there (its game folder's files, menu entry, ...), as cmake lists it.
installed() { xargs md5sum <"$build/install_manifest.txt"; }
before="$(installed)"

# start USER_HOME NAME: the installed program, headless, from an empty working folder.
start() {
  (cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$1" "$program" --headless --until 10 \
    --trace "$work/$2.trace" 2>"$work/$2.err") ||
    fail "$2: status $?: $(cat "$work/$2.err")"
  grep -q ' end until$' "$work/$2.trace" || fail "$2 did not run until the limit"
}
# made FOLDER: the game folder is there, with the installed files in it.
made() {
  [ -d "$1" ] || fail "no game folder $1"
  [ -L "$1/Pimu_INI.TOK" ] || fail "the installed files are not linked into $1"
  [ -e "$1/TON_4BR/SAY_0301.ton" ] || fail "no speech samples in $1"
}

start "$first" first
made "$first/.local/share/pimu-spiel"
start "$first" "first-again"
start "$second" second
made "$second/.local/share/pimu"

after="$(installed)"
[ "$before" = "$after" ] || fail "the installed files changed: $(diff <(echo "$before") <(echo "$after"))"
[ "$(find "$prefix/share/pimu" -type f -o -type l | wc -l)" -eq "$(grep -c "^$prefix/share/pimu/" \
  "$build/install_manifest.txt")" ] || fail "files written among the installed ones"
[ -z "$(ls -A "$work/cwd")" ] || fail "files written into the working folder: $(ls -A "$work/cwd")"
echo "local install test: two users play the game installed in $prefix"

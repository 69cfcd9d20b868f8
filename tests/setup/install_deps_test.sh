#!/usr/bin/env bash
# tools/install-deps.sh for a user who is not root, with stand-ins for the system's tools on a
# PATH of their own: without sudo it names what is missing and root's command, installs nothing
# and ends with status 1; with sudo it installs through sudo; with nothing missing it is silent.
# Usage: install_deps_test.sh SOURCE_FOLDER
set -euo pipefail
script="$1/tools/install-deps.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install-deps test: $*" >&2; exit 1; }

bin="$work/bin"
mkdir -p "$bin"
for tool in bash grep env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
stand_in() { printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$bin/$1"; chmod +x "$bin/$1"; }
stand_in id 'echo 1000'
stand_in node ':'
stand_in npm ':'
# Every package but cmake is missing.
stand_in dpkg-query '[ "${@: -1}" = cmake ] && echo "install ok installed"; true'
stand_in apt-get 'echo "apt-get $*" >>"'"$work"'/calls"'

# run MODE: the script on the stand-ins; its status in $status, what it said in $work/said.
run() {
  status=0
  PATH="$bin" bash "$script" "$1" >"$work/said" 2>&1 || status=$?
}

run play
[ "$status" -eq 1 ] || fail "without sudo the status is $status, not 1: $(cat "$work/said")"
[ ! -e "$work/calls" ] || fail "without sudo it ran: $(cat "$work/calls")"
grep -q "missing: g++ make libpng-dev libsdl2-dev$" "$work/said" ||
  fail "the missing packages are not named: $(cat "$work/said")"
grep -q "^  apt-get update && apt-get install --no-install-recommends g++ make libpng-dev libsdl2-dev$" \
  "$work/said" || fail "root's command is not given: $(cat "$work/said")"
grep -q "command not found" "$work/said" && fail "a missing command was run: $(cat "$work/said")"

stand_in sudo '"$@"'
run play
[ "$status" -eq 0 ] || fail "with sudo the status is $status: $(cat "$work/said")"
grep -q "^apt-get install .*g++ make libpng-dev libsdl2-dev$" "$work/calls" ||
  fail "with sudo nothing was installed: $(cat "$work/calls")"

rm "$bin/sudo" "$work/calls"
stand_in dpkg-query 'echo "install ok installed"'
run test
[ "$status" -eq 0 ] && [ ! -s "$work/said" ] && [ ! -e "$work/calls" ] ||
  fail "with nothing missing: status $status, $(cat "$work/said")"
echo "install-deps test: without sudo it says what root runs; with sudo it installs"

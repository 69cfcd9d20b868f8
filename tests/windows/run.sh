#!/usr/bin/env bash
# The Windows program under wine, in one fresh wine prefix:
#   tests/windows/run.sh [WINDOWS_BUILD [LINUX_BUILD]]    (default build-windows and build)
# the file layer's tests; every golden script headless, its trace byte for byte the golden one
# and its pictures and sound the Linux program's; the portable copy keeping the list beside
# pimu.exe; the installer installing silently, the installed program playing a visit into
# %APPDATA%\Pimu, and the uninstaller leaving that list; then the window under Xvfb showing the
# headless picture and ended by both buttons, and a whole visit played in it by hand through real
# X input, ending in the list (window_visit.sh; about four minutes of real time).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/tests/windows"
windows="$(cd "${1:-$root/build-windows}" && pwd)"
linux="$(cd "${2:-$root/build}" && pwd)"
source "$here/wine_prefix.sh"

fail() { echo "windows test: $*" >&2; exit 1; }

echo "windows test: the file layer"
wine "$windows/tests/windows/unit/pimu_windows_tests.exe" --gtest_brief=1 >"$work/unit.log" 2>&1 ||
  { cat "$work/unit.log" >&2; fail "the file layer's tests failed"; }

# The recorded runs of tests/app/trace_regression_test.cpp: name, command tail, launcher marker,
# virtual seconds; with three pictures along the way.
golden="$root/tests/golden/traces"
while read -r name tail marker until shots; do
  echo "windows test: $name headless"
  for system in linux windows; do
    folder="$work/$name-$system"
    mkdir -p "$folder"
    cp -r "$root/data/." "$folder/"
    [ "$marker" = yes ] && : >"$folder/Pimu.key"
    args=(--headless --seed 1 --until "$until" --script "$golden/$name.script"
      --trace "$folder/run.trace" --audio "$folder/run.wav")
    for at in $shots; do args+=(--shot "$at:$folder/at-$at.png"); done
    [ -n "$tail" ] && [ "$tail" != - ] && args+=("$tail")
    if [ "$system" = linux ]; then
      (cd "$folder" && "$linux/game/pimu" "${args[@]}")
    else
      (cd "$folder" && wine "$windows/game/pimu.exe" "${args[@]}")
    fi
  done
  cmp "$work/$name-windows/run.trace" "$golden/$name.trace" ||
    fail "$name: the trace differs from the golden one"
  for file in run.wav $(for at in $shots; do echo "at-$at.png"; done); do
    cmp "$work/$name-windows/$file" "$work/$name-linux/$file" ||
      fail "$name: $file differs from the Linux program's"
  done
done <<'RUNS'
title_loop - no 60 5 30 59
clicking_child ! yes 400 20 200 399
RUNS

visit() {  # PROGRAM TRACE: the package test's recorded visit, ending with the series
  (cd "$work" && wine "$1" --headless --seed 2 --script "$root/tests/package/visit.script" \
    --trace "$2") || fail "the visit of $1 ended with status $?"
  grep -q ' end series$' "$2" || fail "the visit of $1 did not end with the series"
}
listed() {  # LIST: Lena's series is in the list, once
  [ -f "$1" ] && [ "$(grep -c '^LENA' "$1")" -eq 1 ]
}

echo "windows test: the portable copy"
(cd "$work" && unzip -q "$windows"/Pimu-*-portable.zip -d stick)
visit "$work/stick/Pimu/pimu.exe" "$work/portable.trace"
listed "$work/stick/Pimu/4_brimol.lst" || fail "the portable copy did not keep the list beside it"

echo "windows test: the installer"
wine "$(ls "$windows"/Pimu-Setup-*.exe)" /S
wine_wait
installed="$WINEPREFIX/drive_c/Program Files/Pimu"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pimu"
[ -f "$installed/pimu.exe" ] || fail "nothing installed in $installed"
[ -f "$menu/Pimu.lnk" ] || fail "no Start-menu entry"
before="$(cd "$installed" && find . -type f | sort | xargs -d '\n' md5sum)"
visit "C:\\Program Files\\Pimu\\pimu.exe" "$work/installed.trace"
user="$(wine_folder APPDATA)/Pimu"
listed "$user/4_brimol.lst" || fail "the installed program kept no list in $user"
after="$(cd "$installed" && find . -type f | sort | xargs -d '\n' md5sum)"
[ "$before" = "$after" ] || fail "the installed program wrote beside itself"

wine "C:\\Program Files\\Pimu\\Pimu-entfernen.exe" /S
wine_wait
[ ! -e "$installed" ] || fail "the uninstaller left $(cd "$installed" && find . | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
listed "$user/4_brimol.lst" || fail "the uninstaller took the child's list"
echo "windows test: the Windows program plays as the Linux one does, installed and portable"

echo "windows test: the window under Xvfb, its picture and real input"
work="$work" "$here/window_visit.sh" --look-and-leave "$windows" "$linux"
echo "windows test: a whole visit by hand in the window"
work="$work" "$here/window_visit.sh" "$windows" "$linux"

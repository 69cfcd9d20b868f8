#!/usr/bin/env bash
# The Debian package as a family gets it: built with cpack from a configured build folder,
# unpacked with dpkg -x into a temporary root, its menu and AppStream entries validated, and the
# unpacked program run headless against a temporary XDG_DATA_HOME: the first start makes the
# user's game folder, a whole visit writes the high-score list there, a second start reads it
# back, the set-up screen writes Pimu.par there, the menu entry's command starts the game, and
# nothing is written anywhere else. Usage: package_test.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/out/*.deb)"

# Runtime libraries only: SDL2 and zlib (the screenshots' PNG writer), nothing of the build.
depends="$(dpkg-deb -f "$deb" Depends)"
for wanted in libsdl2-2.0-0 zlib1g; do
  grep -q "$wanted" <<<"$depends" || fail "Depends lacks $wanted: $depends"
done
if grep -Eq -- '-dev|cmake|g\+\+|gtest|benchmark' <<<"$depends"; then
  fail "Depends names a build package: $depends"
fi

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate failed"; }
for size in 48 64 128 256 512; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/pimu.png"
  [ -s "$icon" ] || fail "no icon of $size pixels"
done
[ -s "$root/usr/share/man/man6/pimu.6.gz" ] || fail "no man page"
program=""
for place in bin games; do
  [ -x "$root/usr/$place/pimu" ] && program="$root/usr/$place/pimu"
done
[ -n "$program" ] || fail "no program in the package"

# The program from where it was unpacked, in an empty working folder, for a user without a game
# folder yet.
export XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$work/cwd" "$HOME"
cd "$work/cwd"
before="$(cd "$root" && find . -type f -o -type l | sort | xargs md5sum)"
folder="$XDG_DATA_HOME/pimu"
visit() {
  "$program" --headless --seed 2 --script "$here/visit.script" --trace "$work/trace$1.txt" ||
    fail "visit $1 ended with status $?"
  grep -q ' end series$' "$work/trace$1.txt" || fail "visit $1 did not end with the series"
}

visit 1
[ -d "$folder" ] || fail "no game folder $folder"
[ -L "$folder/Pimu_INI.TOK" ] || fail "the installed files are not linked into $folder"
[ -f "$folder/4_brimol.lst" ] && [ ! -L "$folder/4_brimol.lst" ] || fail "no high-score list"
[ "$(grep -c '^LENA' "$folder/4_brimol.lst")" -eq 1 ] || fail "the first visit is not listed"

# The same visit again rates the same (191) and no longer beats the lowest place, which is now
# the first visit's: it writes the list only if it did not find the first visit's list.
visit 2
! grep -q ' write 4_brimol.lst$' "$work/trace2.txt" || fail "the second start did not read the list"
[ "$(grep -c '^LENA' "$folder/4_brimol.lst")" -eq 1 ] || fail "the second start lost the list"

printf 'at 5 key ENTER\n' >"$work/setup.script"
"$program" --headless --script "$work/setup.script" --trace "$work/trace3.txt" /speed
grep -q ' end setup$' "$work/trace3.txt" || fail "the set-up screen did not end the run"
# The set-up screen names it PIMU.PAR: DOS names are one file whatever their case.
ls "$folder" | grep -qix 'pimu.par' || fail "Pimu.par is not in the game folder"

# The menu entry's command starts the installed program: a full name is taken below the unpacked
# root, a bare one is found on the PATH as a desktop finds it.
entry="$(ls "$root"/usr/share/applications/*.desktop)"
command="$(sed -n 's/^Exec=//p' "$entry")"
case "$command" in /*) command="$root$command" ;; esac
PATH="$(dirname "$program"):$PATH" $command --headless --until 5 --trace "$work/trace4.txt"
grep -q ' page title$' "$work/trace4.txt" || fail "the menu entry's command did not start the game"

# Nothing was written beside the installed files or into the working folder.
after="$(cd "$root" && find . -type f -o -type l | sort | xargs md5sum)"
[ "$before" = "$after" ] || fail "the installed files changed"
[ -z "$(ls -A "$work/cwd")" ] || fail "files written into the working folder: $(ls -A "$work/cwd")"
echo "package test: $(basename "$deb") installs and plays in $folder"

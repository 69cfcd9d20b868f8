# A fresh wine prefix for one test run (sourced): $work is a scratch folder that holds it and is
# removed at the end with every wine process of the prefix. Debian's wine64 lies outside PATH.
wine_program="${PIMU_WINE:-/usr/lib/wine/wine64}"
wine_server="$(dirname "$wine_program")/wineserver64"
[ -x "$wine_program" ] || { echo "windows test: no wine64 at $wine_program" >&2; exit 1; }
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEARCH=win64
# No Mono and no Gecko: the game needs neither, and asking for them stalls the first start.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup_wine() {
  "$wine_server" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup_wine EXIT
wine() { "$wine_program" "$@"; }
# Until every program of the prefix has ended (an uninstaller goes on in a copy of itself).
wine_wait() { "$wine_server" -w; }
# A folder Windows names by an environment variable (APPDATA, ...), as a path here.
wine_folder() {
  local windows_path
  windows_path="$(wine cmd /c echo "%$1%" | tr -d '\r')"
  wine winepath.exe -u "$windows_path" | tr -d '\r'
}

# Sourced by the desktop tests that give the window real X input.
# under_xvfb TOOL... -- SCRIPT ARGS...: skips the test (status 77) when xvfb-run or one of the
# tools is missing, and runs the script again under Xvfb, on a 1280 x 1024 screen, unless it
# runs there already.
under_xvfb() {
  local tools=(xvfb-run)
  while [[ $1 != -- ]]; do
    tools+=("$1")
    shift
  done
  shift
  for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is missing"
      exit 77
    fi
  done
  if [[ -z ${PIMU_UNDER_XVFB:-} ]]; then
    PIMU_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}

#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every fuzz target for SECONDS each (default 600), starting from its committed corpus in
# fuzz/corpus/. New inputs are kept in build-fuzz/corpus/, findings in build-fuzz/findings/.
# Exits non-zero when a target finds a crash, a leak, a hang or a broken rule.
#   tools/fuzz.sh [SECONDS] [TARGET...]     e.g. tools/fuzz.sh 3600 high_scores
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j"$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
status=0
for target in "${targets[@]}"; do
  work="build-fuzz/corpus/$target" findings="build-fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  log="build-fuzz/findings/$target.log"
  # The readers alone take inputs as long as a list of long names, or a long script; the targets
  # that draw and play keep libFuzzer's own length.
  length=()
  case "$target" in *_parse | *_load) length=(-max_len=65536) ;; esac
  if ! build-fuzz/fuzz/"fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    "${length[@]}" \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" \
    >"$log" 2>&1; then
    status=1
    echo "fuzz_$target: FINDING, see $log and $findings/"
    tail -n 30 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "fuzz_$target: ${runs:-?} runs in ${seconds} s"
done
exit "$status"

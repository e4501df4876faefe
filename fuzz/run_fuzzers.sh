#!/usr/bin/env bash
# Runs every fuzz target for a bounded time from its seed corpus (copied, so the repository's
# corpus stays as committed). Any crash fails the run and is left in the work folder.
set -euo pipefail
build_dir=${1:?build folder}
seconds=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/kestrel-fuzz-run-XXXXXX)
# The dialogue target writes its files in a folder of its own under TMPDIR.
export TMPDIR="$work"
status=0
for target in answer_rules station_file number_field dialogue coordinate_file; do
  mkdir -p "$work/$target"
  cp -r "$here/corpus/$target/." "$work/$target/"
  echo "== fuzzing $target for ${seconds}s"
  if ! (cd "$work" && "$build_dir/fuzz_$target" -max_total_time="$seconds" -timeout=20 \
          -rss_limit_mb=4096 -max_len=4096 -print_final_stats=1 "$work/$target" \
          > "$work/$target.log" 2>&1); then
    echo "fuzz target $target failed; see $work/$target.log"
    tail -40 "$work/$target.log"
    status=1
  else
    grep -E 'stat::number_of_executed_units' "$work/$target.log" || true
  fi
done
[ $status -eq 0 ] && rm -rf "$work"
exit $status

#!/usr/bin/env bash
# Times a sweep: 1,000 different 4-digit sections, each written as an ISES file of 160 points
# per surface, made by one kestrel process (the command line, every designation given at once)
# and by one XFOIL process (NACA and SAVE repeated, with 2 * 160 - 1 = 319 panel nodes from an
# xfoil.def in XFOIL's own format, plotting off). Every run writes new files into an empty
# folder. Prints the median of RUNS (default 5) wall times of each, the time per section and the
# ratio kestrel / XFOIL (goal: at most 0.1).
#
# Usage: bench/sweep.sh [path/to/kestrel]          (default: build/kestrel of this repository)
set -euo pipefail

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$repository/build/kestrel}"
runs="${RUNS:-5}"
points=160
fail() {
  echo "sweep.sh: $*" >&2
  exit 2
}
# shellcheck source=bench/xfoil_def.sh
source "$repository/bench/xfoil_def.sh"
[[ -x "$binary" ]] || fail "no kestrel binary at $binary (build it first, or name it)"
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
command -v xfoil > /dev/null || fail "xfoil is not installed (Debian package xfoil)"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || fail "RUNS must be a whole number above 0"

work="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-sweep-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

# The sections: 0006 to 0033, then cambers 1 to 9 at positions 1 to 9, 6 to 17 % thick.
designations=()
for t in $(seq 6 33); do designations+=("$(printf '00%02d' "$t")"); done
for m in $(seq 1 9); do
  for p in $(seq 1 9); do
    for t in $(seq 6 17); do designations+=("$(printf '%d%d%02d' "$m" "$p" "$t")"); done
  done
done
count=${#designations[@]}
[[ "$count" -eq 1000 ]] || fail "the list holds $count sections, not 1000"

nodes=$((2 * points - 1))
write_xfoil_def "$nodes" xfoil.def
{
  printf 'Y\nPLOP\nG F\n\n'
  for d in "${designations[@]}"; do printf 'NACA %s\nSAVE out/naca%s.dat\n' "$d" "$d"; done
  printf 'QUIT\n'
} > xfoil.commands

run_kestrel() { "$binary" -q -f ises -n "$points" -o out/ "${designations[@]}"; }
run_xfoil() { xfoil < xfoil.commands > xfoil.transcript 2>&1; }

# Wall time of one run in nanoseconds, into an empty folder.
time_one() { # command
  rm -rf out && mkdir out
  local start end
  start=$(date +%s%N)
  "$1"
  end=$(date +%s%N)
  local files
  files=$(find out -type f | wc -l)
  [[ "$files" -eq "$count" ]] || fail "$1 wrote $files files, not $count"
  echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

kestrel_times=() xfoil_times=()
for ((i = 0; i < runs; ++i)); do
  kestrel_times+=("$(time_one run_kestrel)")
  xfoil_times+=("$(time_one run_xfoil)")
done
# Both wrote the same sections at the same points: one line a point and a name line (ISES: a
# domain line too).
lines="$(wc -l < out/naca2412.dat)"
[[ "$lines" -eq $((nodes + 1)) ]] || fail "XFOIL's naca2412.dat has $lines lines, not $((nodes + 1))"

kestrel_ns=$(printf '%s\n' "${kestrel_times[@]}" | median)
xfoil_ns=$(printf '%s\n' "${xfoil_times[@]}" | median)
awk -v k="$kestrel_ns" -v x="$xfoil_ns" -v n="$count" -v r="$runs" 'BEGIN {
  printf "A sweep of %d sections in one process, medians of %d runs:\n", n, r
  printf "  kestrel  %8.1f ms in all, %7.3f ms a section\n", k / 1e6, k / 1e6 / n
  printf "  XFOIL    %8.1f ms in all, %7.3f ms a section\n", x / 1e6, x / 1e6 / n
  printf "  kestrel / XFOIL: %.4f (goal: at most 0.1: %s)\n", k / x, (k / x <= 0.1 ? "met" : "NOT met")
}'

#!/usr/bin/env bash
# The peak memory of a long sweep made from one line: a sample of COUNT (default 1,000,000)
# continuous 4-digit sections at 160 points per surface, written once as one ISES file each
# into a new folder and once into one HDF5 file, each run by one kestrel process. Prints the
# maximum resident set of each (GNU time's -v), the time taken and the goal (at most 20 MB
# whatever the count). The files are removed as soon as each run is measured; a million ISES
# files take about 7 GB of disk and the HDF5 file 5.4 GB, in TMPDIR (default /tmp).
#
# Usage: bench/sweep_memory.sh [path/to/kestrel]   (default: build/kestrel of this repository)
# Environment: COUNT (1000 to 1000000), CPUS, a CPU list for taskset (e.g. 0,1).
set -euo pipefail

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$repository/build/kestrel}"
count="${COUNT:-1000000}"
cpus="${CPUS:-}"
fail() {
  echo "sweep_memory.sh: $*" >&2
  exit 2
}
[[ -x "$binary" ]] || fail "no kestrel binary at $binary (build it first, or name it)"
[[ "$count" =~ ^[1-9][0-9]*$ ]] && ((count >= 1000 && count <= 1000000)) ||
  fail "COUNT must be a whole number from 1000 to 1000000"
[[ -x /usr/bin/time ]] || fail "GNU time is not installed (Debian package time)"
pin=()
if [[ -n "$cpus" ]]; then
  [[ "$cpus" =~ ^[0-9,-]+$ ]] || fail "CPUS must be a CPU list for taskset, not '$cpus'"
  pin=(taskset -c "$cpus")
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-sweep-memory-XXXXXX")"
trap 'rm -rf "$work"' EXIT
sample="4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2"

# One run: its peak memory in KB and its wall time, from GNU time's report.
measure() { # label, then the arguments after the binary
  local label="$1"
  shift
  "${pin[@]}" /usr/bin/time -v -o "$work/time.txt" "$binary" -q -n 160 --sample "$sample" \
    --count "$count" "$@" || fail "the $label run failed"
  awk -v label="$label" -F': ' '
    /Maximum resident set size/ { peak = $2 }
    /Elapsed \(wall clock\) time/ { wall = $2 }
    END {
      printf "  %-22s peak %7.1f MB (goal: at most 20 MB: %s), %s\n", label, peak / 1024,
             (peak <= 20480 ? "met" : "NOT met"), wall
    }' "$work/time.txt"
}

echo "A sample of $count sections, 160 points per surface:"
measure "one ISES file each" -f ises -o "$work/out/"
[[ "$(find "$work/out" -type f | wc -l)" -eq "$count" ]] || fail "the ISES run wrote too few files"
rm -rf "$work/out"
if "$binary" -q -f hdf5 -o "$work/probe.h5" 2412 2> /dev/null; then
  rm -f "$work/probe.h5"
  measure "one HDF5 file" -f hdf5 -o "$work/all.h5"
  rm -f "$work/all.h5"
else
  echo "  (this build writes no HDF5 files: the HDF5 run is left out)"
fi

#!/usr/bin/env bash
# Times a sweep: COUNT (default 1,000) different sections, each written as an ISES file of 160
# points per surface into a new, empty folder, made by one kestrel process (the command line,
# every designation given at once), by the floor of the job (bench/sweep_floor.c: the same
# files created one after another the program's safe way, and nothing else) and, for 1,000
# sections, by one XFOIL process (NACA and SAVE repeated, with 2 * 160 - 1 = 319 panel nodes
# from an xfoil.def in XFOIL's own format, plotting off).
#
# Each of RUNS (default 5) rounds runs every command once, in an order shuffled anew each round,
# since a process that follows a heavy one runs slower. Prints the medians, the time per section,
# the ratios kestrel / floor (goal: at most 1.1 on every CPU, 1.2 on the CPUs of CPUS) and
# kestrel / XFOIL (goal: at most 0.1), and the peak memory of the kestrel sweep (goal: at most
# 100 MB).
#
#   1,000 sections: 0006 to 0033, then cambers 1 to 9 at positions 1 to 9, 6 to 17 % thick.
#   More: modified 4-digit sections, cambers 1 to 9 at positions 1 to 9, 6 to 30 % thick,
#         leading-edge indices 0 to 9 and thickness positions 1 to 6 (up to 121,500).
#
# Usage: bench/sweep.sh [path/to/kestrel]          (default: build/kestrel of this repository)
# Environment: COUNT (1000 or more), RUNS; CPUS, a CPU list for taskset (e.g. 0,1) that every
#   command runs on (default: all).
set -euo pipefail

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$repository/build/kestrel}"
count="${COUNT:-1000}"
runs="${RUNS:-5}"
cpus="${CPUS:-}"
points=160
fail() {
  echo "sweep.sh: $*" >&2
  exit 2
}
# shellcheck source=bench/xfoil_def.sh
source "$repository/bench/xfoil_def.sh"
[[ -x "$binary" ]] || fail "no kestrel binary at $binary (build it first, or name it)"
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || fail "RUNS must be a whole number above 0"
[[ "$count" =~ ^[1-9][0-9]*$ ]] && ((count >= 1000 && count <= 121500)) ||
  fail "COUNT must be a whole number from 1000 to 121500"
for tool in cc shuf /usr/bin/time; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (Debian: gcc, coreutils, time)"
done
pin=()
if [[ -n "$cpus" ]]; then
  [[ "$cpus" =~ ^[0-9,-]+$ ]] || fail "CPUS must be a CPU list for taskset, not '$cpus'"
  pin=(taskset -c "$cpus")
fi
with_xfoil=0
if ((count == 1000)); then
  command -v xfoil > /dev/null || fail "xfoil is not installed (Debian package xfoil)"
  with_xfoil=1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-sweep-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
cc -O2 -static -o sweep_floor "$repository/bench/sweep_floor.c" || fail "cannot build bench/sweep_floor.c"

designations=()
if ((count == 1000)); then
  for t in $(seq 6 33); do designations+=("$(printf '00%02d' "$t")"); done
  for m in $(seq 1 9); do
    for p in $(seq 1 9); do
      for t in $(seq 6 17); do designations+=("$(printf '%d%d%02d' "$m" "$p" "$t")"); done
    done
  done
else
  mapfile -t designations < <(
    for m in $(seq 1 9); do for p in $(seq 1 9); do for t in $(seq 6 30); do
      for i in $(seq 0 9); do for x in $(seq 1 6); do printf '%d%d%02d-%d%d\n' "$m" "$p" "$t" "$i" "$x"; done; done
    done; done; done | head -n "$count")
fi
[[ "${#designations[@]}" -eq "$count" ]] || fail "the list holds ${#designations[@]} sections, not $count"

# One checked sweep, whose files in argument order give the floor its bytes and names.
mkdir reference
"$binary" -f ises -n "$points" -o reference/ "${designations[@]}" 2> reference.report ||
  fail "the kestrel sweep failed: $(tail -n 3 reference.report)"
cut -d: -f1 reference.report | sed 's|^reference/||' > names
[[ "$(wc -l < names)" -eq "$count" ]] || fail "the kestrel sweep reported $(wc -l < names) files"
(cd reference && xargs cat < ../names) > pack
(cd reference && xargs stat -c '%s %n' < ../names) > list
mkdir out
./sweep_floor pack list out || fail "the floor program failed"
diff -r reference out > /dev/null || fail "the floor program wrote other files than the program"
rm -rf out

if ((with_xfoil)); then
  write_xfoil_def $((2 * points - 1)) xfoil.def
  {
    printf 'Y\nPLOP\nG F\n\n'
    for d in "${designations[@]}"; do printf 'NACA %s\nSAVE out/naca%s.dat\n' "$d" "$d"; done
    printf 'QUIT\n'
  } > xfoil.commands
fi

run_kestrel() { "${pin[@]}" "$binary" -q -f ises -n "$points" -o out/ "${designations[@]}"; }
run_floor() { "${pin[@]}" ./sweep_floor pack list out; }
run_xfoil() { "${pin[@]}" xfoil < xfoil.commands > xfoil.transcript 2>&1; }

# Wall time of one run in nanoseconds, into a new, empty folder.
time_one() { # command
  rm -rf out && mkdir out && sync
  local start end files
  start=$(date +%s%N)
  "$1"
  end=$(date +%s%N)
  files=$(find out -type f | wc -l)
  [[ "$files" -eq "$count" ]] || fail "$1 wrote $files files, not $count"
  echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

commands=(kestrel floor)
((with_xfoil)) && commands+=(xfoil)
declare -A times
for ((round = 0; round < runs; ++round)); do
  for name in $(shuf -e "${commands[@]}"); do times[$name]+="$(time_one "run_$name") "; done
done
rm -rf out && mkdir out
/usr/bin/time -o peak.txt -f '%M' "${pin[@]}" "$binary" -q -f ises -n "$points" -o out/ "${designations[@]}"
peak_kb="$(tail -n 1 peak.txt)"

kestrel_ns=$(printf '%s\n' ${times[kestrel]} | median)
floor_ns=$(printf '%s\n' ${times[floor]} | median)
xfoil_ns=0
((with_xfoil)) && xfoil_ns=$(printf '%s\n' ${times[xfoil]} | median)
goal=1.1
[[ -n "$cpus" ]] && goal=1.2
awk -v k="$kestrel_ns" -v f="$floor_ns" -v x="$xfoil_ns" -v n="$count" -v r="$runs" \
  -v goal="$goal" -v peak="$peak_kb" -v cpus="$("${pin[@]}" nproc)" 'BEGIN {
  printf "A sweep of %d sections into a new folder, medians of %d shuffled rounds (%d CPUs):\n", n, r, cpus
  printf "  kestrel  %9.1f ms in all, %7.4f ms a section\n", k / 1e6, k / 1e6 / n
  printf "  floor    %9.1f ms in all, %7.4f ms a section (the same files, created safely)\n", f / 1e6, f / 1e6 / n
  if (x > 0) printf "  XFOIL    %9.1f ms in all, %7.4f ms a section\n", x / 1e6, x / 1e6 / n
  printf "  kestrel / floor: %.3f (goal: at most %.1f: %s)\n", k / f, goal, (k / f <= goal ? "met" : "NOT met")
  if (x > 0) printf "  kestrel / XFOIL: %.4f (goal: at most 0.1: %s)\n", k / x, (k / x <= 0.1 ? "met" : "NOT met")
  printf "  kestrel peak memory: %.1f MB (goal: at most 100 MB: %s)\n", peak / 1024, (peak <= 102400 ? "met" : "NOT met")
}'

#!/usr/bin/env bash
# Times a whole scripted session of The Kestrel (answers piped in: every default, 160 points,
# the 2412 section, no preview, an ISES file) against XFOIL generating and saving the same
# section (plotting off, NACA 2412, SAVE, QUIT), in one run, and prints the ratio of the mean
# wall times, ours / XFOIL.
#
# Usage: bench/compare.sh [path/to/kestrel]        (default: build/kestrel of this repository)
# Environment: RUNS (timed runs of each program, default 50), WARMUP (untimed runs, default 5).
#
# With hyperfine installed both commands are measured in one hyperfine run; without it a plain
# loop times the two programs pair by pair (ours, then XFOIL) with `date +%s%N`.
set -euo pipefail

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$repository/build/kestrel}"
runs="${RUNS:-50}"
warmup="${WARMUP:-5}"
points=160

fail() {
  echo "compare.sh: $*" >&2
  exit 2
}

[[ -x "$binary" && ! -d "$binary" ]] || fail "no kestrel binary at $binary (build it first, or name it)"
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
command -v xfoil > /dev/null || fail "xfoil is not installed (Debian package xfoil)"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || fail "RUNS must be a whole number above 0, not '$runs'"
[[ "$warmup" =~ ^[0-9]+$ ]] || fail "WARMUP must be a whole number, not '$warmup'"

work="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-compare-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Reset constants N, 4-digit family, full cosine, 160 points, 2 4 12, redistribution, no
# preview, file wing.ises, ISES format, default domain lengths and Mach number.
printf '\n\n\n%s\n2\n4\n12\n\nn\nwing.ises\n2\n\n\n\n' "$points" > kestrel.answers
# Plotting options: graphics off, back to the top level; the section; the file; the end.
printf 'PLOP\nG F\n\nNACA 2412\nSAVE wing.dat\nQUIT\n' > xfoil.commands

ours="$(printf '%q' "$binary") < kestrel.answers > /dev/null"
peer="xfoil < xfoil.commands > /dev/null"
# Neither program may find the file of the run before: XFOIL would ask whether to overwrite.
clean="rm -f wing.ises wing.dat"

# One checked run of each, so that the timings are of sessions that really write their files.
timeout 60 "$binary" < kestrel.answers > kestrel.transcript 2>&1 ||
  fail "the kestrel session failed (status $?); its transcript:
$(tail -n 20 kestrel.transcript)"
[[ -f wing.ises ]] || fail "the kestrel session wrote no wing.ises"
lines="$(wc -l < wing.ises)"
[[ "$lines" -eq $((2 * points + 1)) ]] || fail "wing.ises has $lines lines, not $((2 * points + 1))"
timeout 60 xfoil < xfoil.commands > xfoil.transcript 2>&1 ||
  fail "the XFOIL session failed (status $?)"
[[ -s wing.dat ]] || fail "XFOIL wrote no wing.dat; its transcript ends:
$(tail -n 20 xfoil.transcript)"
$clean

# The mean wall time of each session, in milliseconds.
if command -v hyperfine > /dev/null; then
  echo "Timing with hyperfine: $warmup warm-up and $runs timed runs of each session"
  hyperfine --style basic --warmup "$warmup" --runs "$runs" --prepare "$clean" \
    --export-csv times.csv -n kestrel "$ours" -n xfoil "$peer"
  ours_ms="$(awk -F, '$1 == "kestrel" { printf "%.3f", $2 * 1000 }' times.csv)"
  peer_ms="$(awk -F, '$1 == "xfoil" { printf "%.3f", $2 * 1000 }' times.csv)"
else
  echo "hyperfine is not installed: timing $runs pairs of sessions with date +%s%N"
  for ((i = 0; i < warmup; ++i)); do
    $clean; bash -c "$ours"
    $clean; bash -c "$peer"
  done
  ours_ns=0
  peer_ns=0
  for ((i = 0; i < runs; ++i)); do
    $clean
    start=$(date +%s%N); "$binary" < kestrel.answers > /dev/null; end=$(date +%s%N)
    ours_ns=$((ours_ns + end - start))
    $clean
    start=$(date +%s%N); xfoil < xfoil.commands > /dev/null; end=$(date +%s%N)
    peer_ns=$((peer_ns + end - start))
  done
  ours_ms="$(awk -v t="$ours_ns" -v n="$runs" 'BEGIN { printf "%.3f", t / n / 1e6 }')"
  peer_ms="$(awk -v t="$peer_ns" -v n="$runs" 'BEGIN { printf "%.3f", t / n / 1e6 }')"
fi

[[ -n "$ours_ms" && -n "$peer_ms" ]] || fail "no mean times were measured"
echo
echo "kestrel session (2412, $points points per surface, ISES): $ours_ms ms"
echo "XFOIL session (NACA 2412, SAVE):                       $peer_ms ms"
awk -v a="$ours_ms" -v b="$peer_ms" \
  'BEGIN { printf "ratio kestrel / XFOIL: %.2f (target: below 0.50)\n", a / b }'

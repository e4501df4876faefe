#!/usr/bin/env bash
# Times a whole scripted session of The Kestrel against XFOIL generating the same section and
# against the floor of the job, each run by hyperfine without a shell (-N), in interleaved
# rounds in an order shuffled each round, and prints the median wall times and the ratios
# kestrel / floor and kestrel / XFOIL.
#
#   kestrel  every default, 160 points per surface, the 2412 section, no preview, an ISES file,
#            the answers on standard input
#   xfoil    NACA 2412 and SAVE, with 2 * 160 - 1 = 319 panel nodes (the same points in all),
#            read from an xfoil.def written here in XFOIL's own format; plotting off
#   floor    bench/floor.c: writes the bytes of the kestrel file to a file of the same kind
#            as the program writes it (unnamed until whole, sync when replacing, linked or
#            renamed into place) and nothing else
#   nolibc   bench/floor_nolibc.c: the same bytes (built into it) written the same safe way
#            with nothing but system calls, no C library and so none of its start-up: the
#            machine's limit for the job
#   start    a static C program that does nothing: what starting any of them costs
#
# Two cases are measured and reported separately: a new output file (each command's file is
# removed before every run) and an existing one (each run replaces the file of the run before;
# the program then syncs the new file to disk before the rename, and XFOIL is told to overwrite).
#
# Debian's hyperfine (1.15) gives every command /dev/null as standard input and has no --input
# option, so every command, the floor and the empty program included, starts through
# bench/stdin_from.c (open, dup2, exec; built without the C library, x86-64 only), which gives
# it its answers; all pay the same small extra exec. The empty program is also timed without
# it ("bare start"), so the wrapper's own cost is the difference of the two starts; the ratios
# are given as measured and with that cost taken off every command, as --input would time them.
#
# Usage: bench/compare.sh [path/to/kestrel]        (default: build/kestrel of this repository)
# Environment: ROUNDS (default 200) rounds of RUNS (default 1) timed runs of each command, each
#   round after WARMUP (default 1) untimed runs of it; ROUNDS * RUNS must be at least 200.
#   CPU: a CPU number to pin every run to with taskset (default: not pinned).
#   KEEP: a folder to keep the timings (hyperfine's JSON of every round) in.
set -euo pipefail

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$repository/build/kestrel}"
rounds="${ROUNDS:-200}"
runs="${RUNS:-1}"
warmup="${WARMUP:-1}"
cpu="${CPU:-}"
points=160

fail() {
  echo "compare.sh: $*" >&2
  exit 2
}
# shellcheck source=bench/xfoil_def.sh
source "$repository/bench/xfoil_def.sh"

[[ -x "$binary" && ! -d "$binary" ]] || fail "no kestrel binary at $binary (build it first, or name it)"
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
for tool in hyperfine xfoil cc python3 shuf; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (Debian: hyperfine, xfoil, gcc, python3)"
done
xfoil="$(command -v xfoil)"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || fail "ROUNDS must be a whole number above 0, not '$rounds'"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || fail "RUNS must be a whole number above 0, not '$runs'"
[[ "$warmup" =~ ^[0-9]+$ ]] || fail "WARMUP must be a whole number, not '$warmup'"
((rounds * runs >= 200)) || fail "ROUNDS * RUNS is $((rounds * runs)); at least 200 runs of each are timed"
pin=()
if [[ -n "$cpu" ]]; then
  [[ "$cpu" =~ ^[0-9]+$ ]] || fail "CPU must be a CPU number, not '$cpu'"
  pin=(taskset -c "$cpu")
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-compare-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

# The helpers, static and optimised as the program is.
cc -O2 -static -o floor "$repository/bench/floor.c" || fail "cannot build bench/floor.c"
[[ "$(uname -m)" == x86_64 ]] || fail "bench/stdin_from.c is written for x86-64 Linux"
cc -O2 -static -nostdlib -fno-stack-protector -fno-builtin -o stdin_from \
  "$repository/bench/stdin_from.c" || fail "cannot build bench/stdin_from.c"
printf 'int main(void) { return 0; }\n' > nothing.c
cc -O2 -static -o nothing nothing.c || fail "cannot build an empty static program"

# Reset constants N, 4-digit family, full cosine, 160 points, 2 4 12, redistribution, no
# preview, file wing.ises, ISES format, default domain lengths and Mach number.
printf '\n\n\n%s\n2\n4\n12\n\nn\nwing.ises\n2\n\n\n\n' "$points" > kestrel.answers
# XFOIL's settings file, with Npan = 2 * points - 1 panel nodes.
nodes=$((2 * points - 1))
write_xfoil_def "$nodes" xfoil.def
# Load xfoil.def; plotting off; the section; the file (told to overwrite when it exists); the end.
printf 'Y\nPLOP\nG F\n\nNACA 2412\nSAVE wing.dat\nQUIT\n' > xfoil.new
printf 'Y\nPLOP\nG F\n\nNACA 2412\nSAVE wing.dat\nY\nQUIT\n' > xfoil.existing

# One checked run of each, so that the timings are of sessions that really write their files.
timeout 60 "$binary" < kestrel.answers > kestrel.transcript 2>&1 ||
  fail "the kestrel session failed (status $?); its transcript ends:
$(tail -n 20 kestrel.transcript)"
[[ -f wing.ises ]] || fail "the kestrel session wrote no wing.ises"
lines="$(wc -l < wing.ises)"
[[ "$lines" -eq $((2 * points + 1)) ]] || fail "wing.ises has $lines lines, not $((2 * points + 1))"
mv wing.ises reference.ises
./floor reference.ises floor.ises || fail "the floor program failed"
cmp -s reference.ises floor.ises || fail "the floor program wrote other bytes than the program"
python3 -c 'import sys; b = open(sys.argv[1], "rb").read()
print("static const char kBytes[] = {" + ",".join(map(str, b)) + "};")' reference.ises > bytes.h
cc -O2 -static -nostdlib -fno-stack-protector -fno-builtin -DBYTES_HEADER="\"$work/bytes.h\"" \
  -o floor_nolibc "$repository/bench/floor_nolibc.c" || fail "cannot build bench/floor_nolibc.c"
./floor_nolibc nolibc.ises && cmp -s reference.ises nolibc.ises ||
  fail "the no-C-library floor wrote other bytes than the program"
timeout 60 "$xfoil" < xfoil.new > xfoil.transcript 2>&1 || fail "the XFOIL session failed (status $?)"
[[ -s wing.dat ]] || fail "XFOIL wrote no wing.dat; its transcript ends:
$(tail -n 20 xfoil.transcript)"
lines="$(wc -l < wing.dat)"
# The section's name, then one line a point.
[[ "$lines" -eq $((nodes + 1)) ]] ||
  fail "XFOIL's wing.dat has $lines lines, not $((nodes + 1)): was xfoil.def read?"
timeout 60 "$xfoil" < xfoil.existing > xfoil.transcript 2>&1 ||
  fail "the XFOIL session over an existing file failed (status $?)"
grep -q "Overwrite?" xfoil.transcript || fail "XFOIL did not ask to overwrite wing.dat"

names=(kestrel xfoil floor nolibc start bare)
outputs=(wing.ises wing.dat floor.ises nolibc.ises nothing.out nothing.out)
command_of() { # name, case: the command line as hyperfine -N splits it
  local s="./stdin_from"
  case "$1" in
    kestrel) echo "$s kestrel.answers $(printf '%q' "$binary")" ;;
    xfoil) echo "$s xfoil.$2 $(printf '%q' "$xfoil")" ;;
    floor) echo "$s kestrel.answers ./floor reference.ises floor.ises" ;;
    nolibc) echo "$s kestrel.answers ./floor_nolibc nolibc.ises" ;;
    start) echo "$s kestrel.answers ./nothing" ;;
    bare) echo "./nothing" ;;
  esac
}

# Rounds of every command in turn, in an order shuffled anew each round: a process that follows
# a heavy one (XFOIL) runs slower, so no command may always follow the same one, and a slow
# spell of the machine falls on all of them alike.
measure() { # case
  local round k
  for ((round = 0; round < rounds; ++round)); do
    local arguments=()
    for k in $(shuf -e "${!names[@]}"); do
      arguments+=(-n "${names[k]}")
      [[ "$1" == new ]] && arguments+=(--prepare "rm -f ${outputs[k]}")
      arguments+=("$(command_of "${names[k]}" "$1")")
    done
    "${pin[@]}" hyperfine -N --style none --warmup "$warmup" --runs "$runs" \
      --export-json "$1-$round.json" "${arguments[@]}" > /dev/null 2>> hyperfine.log ||
      fail "hyperfine failed in round $round of the $1-file case:
$(tail -n 20 hyperfine.log)"
  done
}

echo "Timing $rounds rounds of $runs runs (after $warmup warm-up) of each command, twice:" \
  "a new output file, then an existing one"
measure new
# Every command's file exists before the first timed run of the second case.
cp reference.ises wing.ises
cp reference.ises floor.ises
cp reference.ises nolibc.ises
[[ -f wing.dat ]] || timeout 60 "$xfoil" < xfoil.new > /dev/null 2>&1 || fail "XFOIL failed"
measure existing
[[ -n "${KEEP:-}" ]] && mkdir -p "$KEEP" && cp ./*.json "$KEEP/"

python3 - "$points" << 'EOF'
import glob, json, statistics, sys

points = int(sys.argv[1])
names = ["kestrel", "xfoil", "floor", "nolibc", "start", "bare"]
for case, title in (("new", "a new output file"),
                    ("existing", "an existing output file (replaced, synced to disk first)")):
    times = {name: [] for name in names}
    for path in glob.glob(f"{case}-*.json"):
        for result in json.load(open(path))["results"]:
            times[result["command"]].extend(result["times"])
    m = {name: statistics.median(values) * 1000 for name, values in times.items()}
    wrapper = m["start"] - m["bare"]
    print(f"\nWith {title}: medians of {len(times['kestrel'])} runs each, in ms")
    print(f"  kestrel (2412, {points} points per surface, ISES)  {m['kestrel']:7.3f}")
    print(f"  XFOIL (NACA 2412, SAVE, {2 * points - 1} nodes)           {m['xfoil']:7.3f}")
    print(f"  floor (the same bytes, the same safe way)        {m['floor']:7.3f}")
    print(f"  no-C-library floor (system calls only)           {m['nolibc']:7.3f}")
    print(f"  start (an empty static C program)                {m['start']:7.3f}")
    print(f"  bare start (the same, without stdin_from)        {m['bare']:7.3f}")
    print(f"  stdin_from's own cost (start - bare start)       {wrapper:7.3f}")
    goals = (("floor", "floor", 1.1 if case == "new" else 1.15), ("XFOIL", "xfoil", 0.35),
             ("no-C-library floor", "nolibc", None), ("floor / no-C-library floor", None, None))
    for label, peer, goal in goals:
        if peer is None:
            net = (m["floor"] - wrapper) / (m["nolibc"] - wrapper)
            print(f"  {label}: {net:.3f} without stdin_from's cost (the C library's start-up and"
                  " its calls)")
            continue
        measured = m["kestrel"] / m[peer]
        net = (m["kestrel"] - wrapper) / (m[peer] - wrapper)
        verdict = "" if goal is None else (
            f" (goal: at most {goal:.2f}: {'met' if net <= goal else 'NOT met'})")
        print(f"  kestrel / {label}: {net:.3f} without stdin_from's cost, {measured:.3f} as measured"
              f"{verdict}")
EOF

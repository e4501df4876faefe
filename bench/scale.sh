#!/usr/bin/env bash
# How a whole session of The Kestrel grows with the number of points: instructions per point
# (valgrind --tool=callgrind, total instructions executed / points per surface) and peak bytes
# per point (/usr/bin/time -v, maximum resident set size / points per surface), at each size.
#
# Each run: reset constants, the airfoil point limit and then the computational points raised
# to the size (the limit must be raised first: the computational points may not exceed it),
# full-cosine spacing with that many points per surface, the section's designation,
# redistribution, no preview, the file in the chosen format with the writer's defaults.
#
# Usage: bench/scale.sh [options] [path/to/kestrel]   (default: build/kestrel of this repository)
#   --family N     1 4-digit 2412 (default), 2 5-digit 23012, 3 modified 4-digit 0012-63,
#                  4 modified 5-digit 23012-63, 5 16-series 16-212, 6 6-series 65-212,
#                  7 6A-series 64A010, 8 biconvex 10 %
#   --format N     1 LED, 2 ISES (default), 3 Eppler, 4 WIBCO, 5 Loftsman SD, 6 VSAERO,
#                  7 AutoCAD script
#   --all          every family in every format (the sizes as chosen)
#   --cli-format F a format by its command-line name (geo, af, dxf, csv, lednicer, json, or
#                  any other), written by the command line: kestrel --frame chord -f F -n N
#                  --computational-points N with the family's designation; may be repeated
#   --new-formats  the command line's formats that have no menu number: geo af dxf csv
#                  lednicer json (json with --with-points)
#   --sizes LIST   points per surface, e.g. "1000 10000" (default: 1000 10000 100000 1000000;
#                  callgrind takes about two minutes at a million)
#   --no-callgrind peak memory only (fast)
#   --profile N    after the largest size of each case, the N functions with the most
#                  instructions of their own (callgrind_annotate)
# Goals at a million points: at most 4,000 instructions and 100 bytes per point, and growth
# that stays linear: the last two columns give what each size adds per added point over the
# size before it, which is flat for linear growth (the first size also carries the fixed cost
# of a session, about 1.7 MB and 0.9 million instructions).
set -euo pipefail

repository="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="$repository/build/kestrel"
families=(1)
formats=(2)
sizes=(1000 10000 100000 1000000)
callgrind=1
profile=0
cli_formats=()

fail() {
  echo "scale.sh: $*" >&2
  exit 2
}

while (($# > 0)); do
  case "$1" in
    --family) families=("${2:?--family needs a number}"); shift 2 ;;
    --format) formats=("${2:?--format needs a number}"); shift 2 ;;
    --all) families=(1 2 3 4 5 6 7 8); formats=(1 2 3 4 5 6 7); shift ;;
    --cli-format) cli_formats+=("${2:?--cli-format needs a name}"); shift 2 ;;
    --new-formats) cli_formats=(geo af dxf csv lednicer json); shift ;;
    --sizes) read -r -a sizes <<< "${2:?--sizes needs a list}"; shift 2 ;;
    --no-callgrind) callgrind=0; shift ;;
    --profile) profile="${2:?--profile needs a number}"; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) fail "unknown option $1 (see --help)" ;;
    *) binary="$1"; shift ;;
  esac
done

for f in "${families[@]}"; do [[ "$f" =~ ^[1-8]$ ]] || fail "--family must be 1 to 8, not '$f'"; done
for f in "${formats[@]}"; do [[ "$f" =~ ^[1-7]$ ]] || fail "--format must be 1 to 7, not '$f'"; done
for f in "${cli_formats[@]}"; do [[ "$f" =~ ^[a-z]+$ ]] || fail "--cli-format takes a name such as geo, not '$f'"; done
((${#sizes[@]} > 0)) || fail "no sizes given"
for n in "${sizes[@]}"; do
  [[ "$n" =~ ^[1-9][0-9]*$ ]] && ((n >= 2 && n <= 1000000)) ||
    fail "a size must be a whole number from 2 to 1000000 (the largest limit), not '$n'"
done
[[ "$profile" =~ ^[0-9]+$ ]] || fail "--profile needs a number, not '$profile'"
[[ -x "$binary" && ! -d "$binary" ]] || fail "no kestrel binary at $binary (build it first, or name it)"
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
[[ -x /usr/bin/time ]] || fail "/usr/bin/time is not installed (Debian package time)"
if ((callgrind)); then
  command -v valgrind > /dev/null || fail "valgrind is not installed (Debian package valgrind)"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/kestrel-scale-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The designation of each family as the command line takes it.
family_designation() {
  case "$1" in
    1) echo 2412 ;; 2) echo 23012 ;; 3) echo 0012-63 ;; 4) echo 23012-63 ;; 5) echo 16-212 ;;
    6) echo 65-212 ;; 7) echo 64A010 ;; 8) echo biconvex:0.1 ;;
  esac
}
family_name() {
  case "$1" in
    1) echo "4-digit 2412" ;; 2) echo "5-digit 23012" ;; 3) echo "modified 4-digit 0012-63" ;;
    4) echo "modified 5-digit 23012-63" ;; 5) echo "16-series 16-212" ;;
    6) echo "6-series 65-212" ;; 7) echo "6A-series 64A010" ;; 8) echo "biconvex 10 %" ;;
  esac
}
# The designation answers of each family (the 6-series mean line: the default).
family_answers() {
  case "$1" in
    1) printf '2\n4\n12\n' ;; 2) printf '2\n3\n0\n12\n' ;; 3) printf '0\n0\n12\n6\n3\n' ;;
    4) printf '2\n3\n0\n12\n6\n3\n' ;; 5) printf '16\n2\n12\n' ;; 6) printf '6\n5\n2\n12\n\n' ;;
    7) printf '6\n4\n0\n10\n' ;; 8) printf '0.1\n' ;;
  esac
}
format_name() {
  case "$1" in
    [a-z]*) echo "$1 (command line)" ;;
    1) echo LED ;; 2) echo ISES ;; 3) echo Eppler ;; 4) echo WIBCO ;; 5) echo "Loftsman SD" ;;
    6) echo VSAERO ;; 7) echo "AutoCAD script" ;;
  esac
}
format_file() {
  case "$1" in
    [a-z]*) echo "wing.$1" ;;
    1) echo wing.led ;; 2) echo wing.ises ;; 3) echo wing.epp ;; 4) echo wing.wib ;;
    5) echo wing.sd ;; 6) echo wing.vsa ;; 7) echo WING.SCR ;;
  esac
}
# The writer's own questions: defaults, and for Eppler a deck with every card.
format_answers() {
  case "$1" in
    2) printf '\n\n\n' ;;
    3) printf '0.5\n2\n0\n4\n\n\n\ny\n\n\n1000000\n\n\ny\n0.75\n0\n10\n' ;;
    *) ;;
  esac
}

answers_for() { # family, format, points
  printf 'y\n2\n%s\n1\n%s\n0\n' "$3" "$3"
  printf '%s\n4\n%s\n' "$1" "$3"
  family_answers "$1"
  printf '\nn\n%s\n%s\n' "$(format_file "$2")" "$2"
  format_answers "$2"
}

# The command line's arguments for a format by name at a size, one a line.
cli_arguments() { # family, format, points
  printf '%s\n' -q --frame chord -f "$2" -n "$3" --computational-points "$3" -o "$(format_file "$2")"
  [[ "$2" == json ]] && printf '%s\n' --with-points
  family_designation "$1"
}

# Runs one session in a fresh folder; checks that it completed and wrote its file.
run_checked() { # folder, answers file, file name, command...
  local folder="$1" answers="$2" file="$3"
  shift 3
  local arguments=()
  # A command-line case: its arguments come from the file instead of its answers.
  if [[ "$answers" == *.arguments ]]; then mapfile -t arguments < "$answers"; answers=/dev/null; fi
  if ! (cd "$folder" && "$@" "${arguments[@]}" < "$answers" > transcript.txt 2> errors.txt); then
    fail "the session failed ($answers); its errors: $(tail -n 5 "$folder/errors.txt")"
  fi
  [[ -s "$folder/$file" ]] || fail "the session wrote no $file ($answers)"
}

((${#cli_formats[@]} > 0)) && formats=("${cli_formats[@]}")
for family in "${families[@]}"; do
  for format in "${formats[@]}"; do
    echo
    echo "$(family_name "$family"), $(format_name "$format"):"
    printf '  %9s  %14s  %9s  %12s  %9s  %14s  %14s\n' points instructions "instr/pt" \
      "peak bytes" "bytes/pt" "added instr/pt" "added bytes/pt"
    previous_n=""
    previous_ir=""
    previous_bytes=""
    last_profile=""
    for n in "${sizes[@]}"; do
      case_dir="$work/f$family-o$format-$n"
      mkdir -p "$case_dir/memory" "$case_dir/callgrind"
      answers="$case_dir/answers"
      if [[ "$format" == [a-z]* ]]; then
        answers="$case_dir/cli.arguments"
        cli_arguments "$family" "$format" "$n" > "$answers"
      else
        answers_for "$family" "$format" "$n" > "$answers"
      fi
      file="$(format_file "$format")"

      run_checked "$case_dir/memory" "$answers" "$file" \
        /usr/bin/time -o "$case_dir/time.txt" -v "$binary"
      kilobytes="$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$case_dir/time.txt")"
      bytes=$((kilobytes * 1024))

      ir="-"
      if ((callgrind)); then
        run_checked "$case_dir/callgrind" "$answers" "$file" \
          valgrind --tool=callgrind --callgrind-out-file="$case_dir/callgrind.out" \
          --log-file="$case_dir/valgrind.txt" "$binary"
        ir="$(awk '/Collected :/ { print $NF }' "$case_dir/valgrind.txt")"
        [[ -n "$ir" ]] || ir="$(awk '/refs:/ { gsub(/,/, "", $NF); print $NF }' "$case_dir/valgrind.txt")"
        [[ "$ir" =~ ^[0-9]+$ ]] || fail "no instruction count in $case_dir/valgrind.txt"
        last_profile="$case_dir/callgrind.out"
      fi
      awk -v n="$n" -v ir="$ir" -v b="$bytes" -v n0="$previous_n" -v ir0="$previous_ir" \
        -v b0="$previous_bytes" '
        BEGIN {
          per_ir = ir == "-" ? "-" : sprintf("%.0f", ir / n)
          added_ir = ir == "-" || n0 == "" ? "-" : sprintf("%.0f", (ir - ir0) / (n - n0))
          added_b = n0 == "" ? "-" : sprintf("%.1f", (b - b0) / (n - n0))
          printf "  %9d  %14s  %9s  %12d  %9.1f  %14s  %14s\n", n, ir, per_ir, b, b / n, added_ir,
                 added_b
        }'
      previous_n="$n"
      previous_ir="$ir"
      previous_bytes="$bytes"
    done
    if ((profile > 0)) && [[ -n "$last_profile" ]]; then
      echo "  The $profile functions with the most instructions of their own at ${sizes[-1]} points:"
      callgrind_annotate "$last_profile" 2> /dev/null |
        awk -v top="$profile" '/file:function/ { on = 1; next } on && NF && !/^-/ && count < top {
          sub(/ \[.*$/, ""); print "   " $0; ++count }'
    fi
  done
done

#!/usr/bin/env bash
# The man page: it names every option `--help all` names and every format the program takes, and
# docs/man/kestrel.1 is what scdoc makes of its source docs/man/kestrel.1.scd (skipped, 77,
# where scdoc is not installed).
#
# Usage: man_page_test.sh SOURCE_DIR KESTREL_BINARY
set -uo pipefail
source_dir=${1:?source folder} kestrel=${2:?kestrel binary}
page=$source_dir/docs/man/kestrel.1 source=$source_dir/docs/man/kestrel.1.scd
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for option in $("$kestrel" --help all | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | sed 's/^[ ,]//' | sort -u); do
  grep -qF -- "\\fB$option\\fR" "$page" || fail "the man page does not name $option"
done
formats=$("$kestrel" --format=? 2>&1 | sed -n "s/.* is none of \(.*\) (or .*/\1/p" | tr -d ,)
[ -n "$formats" ] || fail "no format names from kestrel --format=?"
for format in $formats; do
  grep -qF -- "\\fB$format\\fR" "$page" || fail "the man page does not name the format $format"
done
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FORMATS "EXIT STATUS" EXAMPLES; do
  grep -qxF ".SH $section" "$page" || fail "the man page has no section $section"
done

if [ "$failures" -ne 0 ]; then echo "$failures man page check(s) failed"; exit 1; fi
if ! command -v scdoc > /dev/null; then
  echo "the man page names every option; not compared with its source: apt-get install scdoc"
  exit 77
fi
# scdoc dates the page with SOURCE_DATE_EPOCH: the committed page's own date.
date=$(sed -n 's/^\.TH "[^"]*" "[^"]*" "\([0-9-]*\)".*/\1/p' "$page")
epoch=$(TZ=UTC date -d "$date" +%s) || { echo "FAIL: no date in the man page's .TH line"; exit 1; }
if ! TZ=UTC SOURCE_DATE_EPOCH=$epoch scdoc < "$source" | cmp -s - "$page"; then
  echo "FAIL: docs/man/kestrel.1 is not what scdoc makes of docs/man/kestrel.1.scd; run"
  echo "  scdoc < docs/man/kestrel.1.scd > docs/man/kestrel.1"
  exit 1
fi
echo "the man page names every option and format and is current with its source"

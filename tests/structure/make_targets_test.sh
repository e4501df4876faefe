#!/usr/bin/env bash
# The front door's targets, as make would run them (make -n, nothing built): plain `make` and
# `make run` build the program alone, not every test and benchmark; `make test` builds all.
set -uo pipefail
root="${1:?source folder}"
failures=0

# The commands make would run for the target ("" for the default goal), in a fresh build folder
# name so that the configure step shows too.
commands() { make -n -C "$root" --no-print-directory BUILD_DIR=build-make-check $1 2>&1; }

expect() {
  local target="$1" pattern="$2" verdict="$3" shown="${1:-(plain make)}"
  local listed found
  listed=$(commands "$target")
  if grep -qE -- "$pattern" <<< "$listed"; then found=yes; else found=no; fi
  if [ "$found" != "$verdict" ]; then
    echo "make $shown: expected '$pattern' to be $([ "$verdict" = yes ] || echo 'not ')among:"
    sed 's/^/    /' <<< "$listed"
    failures=$((failures + 1))
  fi
}

expect "" "cmake --build build-make-check --target kestrel" yes
expect run "cmake --build build-make-check --target kestrel" yes
expect run "cmake --build build-make-check -j" no
expect run "build-make-check/kestrel$" yes
expect test "cmake --build build-make-check -j" yes

if [ "$failures" -ne 0 ]; then
  echo "$failures make target rule(s) broken"
  exit 1
fi
echo "every make target builds what it should"

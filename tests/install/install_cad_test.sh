#!/usr/bin/env bash
# The CAD module as `make install` puts it, into a staging folder (DESTDIR): the installed
# program finds it relative to its own file, wherever the tree was put, and writes the STEP and
# IGES files the build's program writes; without the module it refuses the format, saying where
# it looked, and writes no file, as it does with a module from another build.
#
# Usage: install_cad_test.sh BUILD_DIR HAS_CAD_MODULE (1 or 0)
set -uo pipefail
build_dir=$(realpath "${1:?build folder}") has_cad=${2:?1 or 0}
[ "$has_cad" = 1 ] || { echo "this build has no OpenCASCADE: no CAD module to install"; exit 77; }
stage=$(mktemp -d) && trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$stage cmake -DCMAKE_INSTALL_PREFIX=/opt/kestrel -DCMAKE_INSTALL_COMPONENT=Unspecified \
  -DCMAKE_INSTALL_DO_STRIP=1 -P "$build_dir/cmake_install.cmake" > /dev/null || fail "install"
rm -f "$build_dir/install_manifest_Unspecified.txt"
# The tree is moved after the install: the program finds its module by its own path, not by
# the prefix it was installed for.
mv "$stage/opt/kestrel" "$stage/moved"
program=$stage/moved/bin/kestrel
[ -f "$stage/moved/lib/kestrel/kestrel-cad.so" ] || fail "no lib/kestrel/kestrel-cad.so"

# STEP and IGES files carry the time they were written: that line aside, the installed
# program's files are the build's.
without_time() { grep -v -e "^FILE_NAME(" -e "^.\{72\}G" "$1"; }
printf '0 1 0 0 0 2412\n4 0.6 -2 0.2 0.1 0012\n' > "$stage/wing.txt"
mkdir "$stage/installed" "$stage/built" "$stage/elsewhere"
cases=("-f step 2412" "-f iges --chord 250 --units mm 23012" "--wing $stage/wing.txt -f step")
for case in "${cases[@]}"; do
  # From a folder of its own, holding no module: the current folder plays no part.
  # shellcheck disable=SC2086
  (cd "$stage/elsewhere" && "$program" -q $case -o "$stage/installed/out") ||
    { fail "installed kestrel $case"; continue; }
  # shellcheck disable=SC2086
  "$build_dir/kestrel" -q $case -o "$stage/built/out" || { fail "built kestrel $case"; continue; }
  [ "$(without_time "$stage/installed/out" | wc -l)" -gt 100 ] ||
    fail "installed kestrel $case wrote no CAD file"
  cmp -s <(without_time "$stage/installed/out") <(without_time "$stage/built/out") ||
    fail "installed kestrel $case: the file differs from the build's"
done

# Without the module the format is refused, naming the folders looked in, and no file is left.
mv "$stage/moved/lib/kestrel/kestrel-cad.so" "$stage/elsewhere/"
refusal=$(cd "$stage/elsewhere" && "$program" -f step -o "$stage/none.step" 2412 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "without the module -f step exits 0"
[[ $refusal == *"kestrel-cad.so is neither in $stage/moved/lib/kestrel nor in $stage/moved/bin"* ]] ||
  fail "without the module: $refusal"
[[ $refusal == *"install it again"* && $refusal != *"-dev"* ]] ||
  fail "without the module the advice is not to install the program again: $refusal"
[ ! -e "$stage/none.step" ] || fail "without the module a file was written"

# A module left from another build is refused before its writers are taken: one from before
# the check (no interface at all) and one whose interface differs.
for interface in "" "unsigned long kestrelCadInterface(void) { return 1; }"; do
  printf '%s\nconst void* kestrelCadWriters(void) { return 0; }\n' "$interface" > "$stage/stale.c"
  cc -shared -fPIC -o "$stage/moved/lib/kestrel/kestrel-cad.so" "$stage/stale.c" ||
    { fail "the stale module does not build"; continue; }
  refusal=$(cd "$stage/elsewhere" && "$program" -f step -o "$stage/none.step" 2412 2>&1)
  status=$?
  [ "$status" -ne 0 ] || fail "with a stale module (${interface:-no interface}) -f step exits 0"
  [[ $refusal == *"kestrel-cad.so is from another build of the program"*"install it again"* ]] ||
    fail "with a stale module (${interface:-no interface}): $refusal"
  [ ! -e "$stage/none.step" ] || fail "with a stale module a file was written"
done

if [ "$failures" -ne 0 ]; then echo "$failures check(s) of the installed CAD module failed"; exit 1; fi
echo "the installed program finds its CAD module and writes the build's STEP and IGES files"

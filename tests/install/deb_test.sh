#!/usr/bin/env bash
# The .deb that `make deb` builds: its file list is the install's under /usr, its control fields
# name the program's version, and the program unpacked from it runs.
#
# Usage: deb_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=${1:?source folder} build_dir=${2:?build folder}
command -v dpkg-deb > /dev/null || { echo "dpkg-deb is not installed (apt-get install dpkg)"; exit 77; }
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build_dir" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}

version=$("$build_dir/kestrel" --version | awk '{ print $2 }')
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "kestrel_${version}_${arch}.deb" ] || fail "package name $(basename "$deb")"
for field in "Package kestrel" "Version $version" "Architecture $arch" "Section science"; do
  read -r name value <<< "$field"
  got=$(dpkg-deb -f "$deb" "$name")
  [ "$got" = "$value" ] || fail "control field $name: '$got', expected '$value'"
done
# The program is linked statically: the package needs nothing else installed.
[ -z "$(dpkg-deb -f "$deb" Depends)" ] || fail "Depends: $(dpkg-deb -f "$deb" Depends)"

# Every file and folder, owned by root, the program executable and the rest not.
expected="drwxr-xr-x ./usr/
drwxr-xr-x ./usr/bin/
-rwxr-xr-x ./usr/bin/kestrel
drwxr-xr-x ./usr/share/
drwxr-xr-x ./usr/share/bash-completion/
drwxr-xr-x ./usr/share/bash-completion/completions/
-rw-r--r-- ./usr/share/bash-completion/completions/kestrel
drwxr-xr-x ./usr/share/man/
drwxr-xr-x ./usr/share/man/man1/
-rw-r--r-- ./usr/share/man/man1/kestrel.1.gz"
if [ -f "$source_dir/build-web/index.html" ]; then
  expected+=$'\n'"drwxr-xr-x ./usr/share/kestrel/"$'\n'"-rw-r--r-- ./usr/share/kestrel/index.html"
fi
listed=$(dpkg-deb -c "$deb" | awk '{ print $1, $6 }' | sort -k2)
expected=$(sort -k2 <<< "$expected")
[ "$listed" = "$expected" ] || fail "the package holds:"$'\n'"$listed"$'\n'"expected:"$'\n'"$expected"
owners=$(dpkg-deb -c "$deb" | awk '{ print $2 }' | sort -u)
[ "$owners" = root/root ] || fail "owners: $owners"

dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/kestrel" --version)" = "$("$build_dir/kestrel" --version)" ] ||
  fail "the packed program says $("$work/root/usr/bin/kestrel" --version)"
"$work/root/usr/bin/kestrel" -q -f selig -o "$work/naca2412.dat" 2412 &&
  cmp -s "$work/naca2412.dat" <("$build_dir/kestrel" -q -f selig -o - 2412) ||
  fail "the packed program does not write the build's Selig file"
# Stripped: no debugging sections in the packed program.
if command -v readelf > /dev/null && readelf -S "$work/root/usr/bin/kestrel" | grep -q debug_info; then
  fail "the packed program is not stripped"
fi

if [ "$failures" -ne 0 ]; then echo "$failures package check(s) failed"; exit 1; fi
echo "the package holds the installed files and its program runs"

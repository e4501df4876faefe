#!/usr/bin/env bash
# The .deb that `make deb` builds: its file list is the install's under /usr, its control fields
# name the program's version and what it needs, and the program unpacked from it runs.
#
# Usage: deb_test.sh SOURCE_DIR BUILD_DIR HAS_CAD_MODULE (1 or 0)
set -uo pipefail
source_dir=${1:?source folder} build_dir=${2:?build folder} has_cad=${3:?1 or 0}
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
# Without the CAD module the program is linked statically: the package needs nothing else
# installed. With it, the package needs the C runtime and OpenCASCADE's libraries.
depends=$(dpkg-deb -f "$deb" Depends)
if [ "$has_cad" = 1 ]; then
  for package in libc6 libocct-foundation-[0-9.]+ libocct-modeling-data-[0-9.]+ \
                 libocct-modeling-algorithms-[0-9.]+ libocct-data-exchange-[0-9.]+; do
    [[ ", $depends," =~ ,\ $package[\ ,] ]] || fail "Depends does not name $package: $depends"
  done
else
  [ -z "$depends" ] || fail "Depends: $depends"
fi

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
if [ "$has_cad" = 1 ]; then
  expected+=$'\n'"drwxr-xr-x ./usr/lib/"$'\n'"drwxr-xr-x ./usr/lib/kestrel/"
  expected+=$'\n'"-rw-r--r-- ./usr/lib/kestrel/kestrel-cad.so"
fi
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
# The packed program finds the packed module.
if [ "$has_cad" = 1 ]; then
  "$work/root/usr/bin/kestrel" -q -f step -o "$work/naca2412.step" 2412 &&
    [ "$(head -n 1 "$work/naca2412.step")" = "ISO-10303-21;" ] ||
    fail "the packed program does not write a STEP file"
fi
# Stripped: no debugging sections in the packed program or module.
if command -v readelf > /dev/null; then
  for file in "$work/root/usr/bin/kestrel" "$work"/root/usr/lib/kestrel/*.so; do
    [ -f "$file" ] || continue
    ! readelf -S "$file" | grep -q debug_info || fail "${file#"$work/root"} is not stripped"
  done
fi

if [ "$failures" -ne 0 ]; then echo "$failures package check(s) failed"; exit 1; fi
echo "the package holds the installed files and its program runs"

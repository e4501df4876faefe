#!/usr/bin/env bash
# A build without OpenCASCADE (configured with KESTREL_OCCT=OFF, as on a machine without its
# packages): the program builds and runs, and refuses -f step, -f iges, -f stl and --wing with
# a message naming the Debian packages, and installs no CAD module. Builds the program alone in
# a scratch folder.
set -uo pipefail
root="${1:?repository root}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! cmake -S "$root" -B "$scratch/build" -G "Unix Makefiles" -DKESTREL_OCCT=OFF \
       -DKESTREL_BENCHMARKS=OFF > "$scratch/configure.log" 2>&1; then
  cat "$scratch/configure.log"
  exit 1
fi
if ! cmake --build "$scratch/build" -j 4 --target kestrel > "$scratch/build.log" 2>&1; then
  tail -30 "$scratch/build.log"
  exit 1
fi
kestrel="$scratch/build/kestrel"
failures=0
cd "$scratch"
printf '0 1 0 0 0 2412\n5 0.6 -2 0.3 0.2 0012\n' > wing.txt
if ! "$kestrel" -q -o - 2412 > /dev/null; then
  echo "FAIL: the program without OpenCASCADE does not write an LED file"
  failures=$((failures + 1))
fi
for arguments in "-f step 2412" "-f iges 2412" "-f stl 2412" "--wing wing.txt -f step"; do
  # shellcheck disable=SC2086
  errors=$("$kestrel" $arguments 2>&1 > /dev/null)
  status=$?
  if [ "$status" -ne 2 ] || [[ "$errors" != *"libocct-foundation-dev"* ]] ||
     [[ "$errors" != *"libocct-data-exchange-dev"* ]]; then
    echo "FAIL: kestrel $arguments: status $status, not the refusal naming the packages:"
    echo "$errors"
    failures=$((failures + 1))
  fi
done
if ls ./*.step ./*.igs ./*.stl > /dev/null 2>&1; then
  echo "FAIL: a refused run left a file"
  failures=$((failures + 1))
fi
# Its install holds the program's files and no CAD module.
if ! install_check=$("$root/tests/install/install_test.sh" "$root" "$scratch/build" 0 2>&1); then
  echo "FAIL: the install of the build without OpenCASCADE:"
  echo "$install_check"
  failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the build without OpenCASCADE runs and refuses the CAD formats naming the packages"

#!/usr/bin/env bash
# Builds the module's wheel with pip as a user would (no build isolation, no index: Debian's
# setuptools and NumPy), installs it into a new virtual environment and checks that the
# installed module gives the file the build's kestrel writes. Exits 77 (skipped) with the
# missing package named where the module cannot be built.
# Usage: install.sh BUILD_DIR
set -u
build=$(realpath -m "$1")
repository=$(cd "$(dirname "$0")/../.." && pwd)
tests=$(dirname "$0")

skip() {
  echo "Python install skipped: $*"
  exit 77
}
"$tests/run.sh" --check "$build" > /dev/null || skip "$("$tests/run.sh" --check "$build")"
python=$(cat "$build/python/interpreter.txt")
"$python" -c 'import ensurepip' 2> /dev/null || skip "venv is not installed: apt-get install python3-venv"
"$python" -c 'import setuptools' 2> /dev/null ||
  skip "setuptools is not installed: apt-get install python3-setuptools"
"$python" -c 'import wheel' 2> /dev/null || skip "wheel is not installed: apt-get install python3-wheel"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
set -e
"$python" -m venv --system-site-packages "$work/env"
cd "$work"
JOBS=4 env/bin/pip wheel --quiet --no-build-isolation --no-index -w wheels "$repository"
env/bin/pip install --quiet --no-index wheels/kestrel-*.whl
"$build/kestrel" -q -f ises -n 60 -o expected.dat 2412
env/bin/python -c '
import pathlib, kestrel
section = kestrel.section("2412", points=60)
assert kestrel.__file__.startswith(str(pathlib.Path("env").resolve())), kestrel.__file__
assert section.text("ises") == pathlib.Path("expected.dat").read_bytes().decode()
print("installed", kestrel.__file__, "writes the command line'"'"'s file")'
# A build with OpenCASCADE packs the CAD writers, which the installed module lofts with.
if [ -f "$build/python/kestrel/kestrel-cad.so" ]; then
  env/bin/python -c '
import kestrel
kestrel.loft([(0, 1, 0, 0, 0, "2412"), (2, 0.5, -2, 0.2, 0.1, "0012")], "wing.step")
assert open("wing.step").read().startswith("ISO-10303-21;")
print("installed module lofts a wing")'
fi

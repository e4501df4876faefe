#!/usr/bin/env bash
# Runs the Python module's tests (pytest) against the module and the kestrel of a build folder
# when everything they need is there; otherwise says what is missing and exits 77, which CTest
# reports as a skipped test.
# Usage: run.sh BUILD_DIR, or run.sh --check BUILD_DIR to print only whether they would run.
set -u
check_only=false
if [ "$1" = --check ]; then
  check_only=true
  shift
fi
build=$(realpath -m "$1")
tests=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "Python tests skipped: $*"
  exit 77
}
[ -f "$build/missing-for-python.txt" ] && skip "$(cat "$build/missing-for-python.txt")"
python=$(cat "$build/python/interpreter.txt" 2> /dev/null) || skip "the module is not configured"
"$python" -c 'import numpy' 2> /dev/null ||
  skip "NumPy is not installed: apt-get install python3-numpy"
"$python" -c 'import pytest' 2> /dev/null ||
  skip "pytest is not installed: apt-get install python3-pytest"
if $check_only; then
  echo "Python tests: everything they need is installed; ctest runs them as python_module"
  exit 0
fi

# Nothing is written into the source tree: no bytecode, no pytest cache.
export PYTHONPATH=$build/python KESTREL_BINARY=$build/kestrel PYTHONDONTWRITEBYTECODE=1
"$python" -m pytest -q -p no:cacheprovider "$tests"
status=$?
# pytest's 5 means it collected no test: nothing was checked, which is no pass.
if [ "$status" -eq 5 ]; then
  echo "pytest collected no tests in $tests"
  exit 1
fi
exit "$status"

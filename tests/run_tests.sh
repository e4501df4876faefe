#!/usr/bin/env bash
# Runs the suite of a build folder with ctest, then names every test that was skipped and why
# (a missing tmux or XFOIL makes a run look green that did not check everything), and ends
# with ctest's own summary line again. The exit status is ctest's.
#
# Usage: tests/run_tests.sh BUILD_DIR [JOBS]
set -uo pipefail
build_dir=${1:?build folder}
jobs=${2:-$(nproc)}
repository=$(cd "$(dirname "$0")/.." && pwd)
cd "$build_dir" || exit 2
log=ctest-output.log

ctest --output-on-failure -j "$jobs" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

# ctest lists them as "	 80 - Suite.Name (Skipped)" under "The following tests did not run:".
mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]\{1,\} - \(.*\) (Skipped)$/\1/p' "$log")
if [ ${#skipped[@]} -gt 0 ]; then
  echo
  echo "Skipped, so not checked by this run (${#skipped[@]}):"
  for name in "${skipped[@]}"; do
    if [ "$name" = python_module ] || [ "$name" = python_install ]; then
      # So does the Python tests' script.
      reason=$("$repository/tests/python/run.sh" --check . 2>&1 |
               sed -n 's/^Python tests skipped: //p')
    elif [ "$name" = web_page ]; then
      # The browser tests' script says what is missing.
      reason=$("$repository/web/test/run.sh" --check "$repository/build-web" 2>&1 |
               sed -n 's/^browser tests skipped: //p')
    else
      # The reason is the message the test gave GTEST_SKIP, on the line after "Skipped".
      reason=$(./kestrel_tests --gtest_filter="$name" 2>&1 | sed -n '/: Skipped$/{n;p;q}')
    fi
    echo "  $name: ${reason:-no reason given}"
  done
  missing=$("$repository/tools/install-deps.sh" --missing tests page python readers cad datasets)
  if [ -n "$missing" ]; then
    echo "make test installs what they need as root; otherwise, to run them too:"
    echo "  sudo apt-get install" $missing
  fi
  echo
  grep -E '^[0-9]+% tests passed' "$log" | tail -1
fi
exit "$status"

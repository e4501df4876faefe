#!/usr/bin/env bash
# Runs the browser tests of the page when everything they need is there; otherwise says what is
# missing and exits 77, which CTest reports as a skipped test.
# Usage: run.sh KESTREL_BINARY PAGE_DIR, or run.sh --check PAGE_DIR to print only whether they
# would run (make test does, so that a skip and its reason show in its output).
set -u
check_only=false
if [ "$1" = --check ]; then
  check_only=true
  shift
  set -- "" "$@"
fi
kestrel=$1
page=$(realpath -m "$2")/index.html
cd "$(dirname "$0")/.."

skip() {
  echo "browser tests skipped: $*"
  exit 77
}
command -v emcc > /dev/null || skip "Emscripten is not installed (apt-get install emscripten node-acorn)"
chromium=$(command -v chromium) || skip "Chromium is not installed (apt-get install chromium)"
command -v node > /dev/null || skip "node is not installed"
[ -d node_modules/playwright-core ] || skip "web/node_modules is missing (cd web && npm ci)"
# The driver names the oldest node it runs on (the pinned one runs on Debian bookworm's 18).
too_old=$(node -e '
  const wanted = require("./node_modules/playwright-core/package.json").engines?.node ?? "";
  const least = Number((wanted.match(/>=\s*(\d+)/) ?? [])[1] ?? 0);
  const major = Number(process.versions.node.split(".")[0]);
  if (major < least) console.log(`node ${process.versions.node} is older than the ${least} playwright-core needs`);')
[ -z "$too_old" ] || skip "$too_old: install a newer one (Debian's nodejs package, 18 in bookworm), then cd web && npm ci"
[ -f "$page" ] || skip "$page is not built (make web)"
if $check_only; then
  echo "browser tests: everything they need is installed; ctest runs them as web_page"
  exit 0
fi

export KESTREL_BINARY=$kestrel KESTREL_PAGE=$page KESTREL_CHROMIUM=$chromium
exec node --test test/page.test.mjs

#!/usr/bin/env bash
# tools/install-deps.sh against a small package list: a missing package is installed with
# apt-get as root (a stand-in apt-get records the calls) and named in one sudo line otherwise;
# an installed package, or one whose stand-in command is on PATH, is left alone, and nothing
# missing runs no apt-get at all.
#
# Usage: install_deps_test.sh SOURCE_DIR
set -uo pipefail
script=${1:?source folder}/tools/install-deps.sh
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat > "$work/packages.txt" <<'LIST'
# dpkg is installed on every Debian machine; the other two are not packages at all.
base dpkg
base kestrel-test-absent-but-stood-in sh
extra kestrel-test-absent
extra dpkg
LIST
mkdir "$work/bin"
cat > "$work/bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >> "$work/apt-calls"
STUB
chmod 755 "$work/bin/apt-get"
run() { KESTREL_PACKAGE_LIST="$work/packages.txt" PATH="$work/bin:$PATH" "$script" "$@"; }

[ "$(run --list extra | tr '\n' ' ')" = "kestrel-test-absent dpkg " ] || fail "--list extra"
[ "$(run --list --all | wc -l)" -eq 4 ] || fail "--list --all"
run nosuchgroup > /dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown group is not refused"
[ "$(run --missing base extra)" = kestrel-test-absent ] || fail "--missing base extra"
[ -z "$(run --missing base)" ] || fail "--missing base"

if [ "$(id -u)" -eq 0 ]; then
  output=$(run base 2>&1) || fail "nothing missing: exit $?: $output"
  [ -z "$output" ] || fail "nothing missing, yet it said: $output"
  [ ! -e "$work/apt-calls" ] || fail "nothing missing, yet: $(cat "$work/apt-calls")"
  run base extra > /dev/null 2>&1 || fail "as root: exit $?"
  expected="apt-get update -qq
apt-get install -y -qq kestrel-test-absent"
  [ "$(cat "$work/apt-calls" 2> /dev/null)" = "$expected" ] ||
    fail "as root, apt-get was called as: $(cat "$work/apt-calls" 2> /dev/null)"
  rm -f "$work/apt-calls"
  KESTREL_INSTALL_DEPS=no run extra > /dev/null 2>&1 || fail "KESTREL_INSTALL_DEPS=no"
  [ ! -e "$work/apt-calls" ] || fail "KESTREL_INSTALL_DEPS=no still ran apt-get"

  # Another user gets the one command to type, and nothing is installed.
  if command -v setpriv > /dev/null; then
    cp "$script" "$work/install-deps.sh" && chmod 755 "$work/install-deps.sh"
    output=$(setpriv --reuid=65534 --regid=65534 --clear-groups env \
             KESTREL_PACKAGE_LIST="$work/packages.txt" PATH="$work/bin:$PATH" \
             "$work/install-deps.sh" base extra 2>&1)
    status=$?
    [ $status -eq 1 ] || fail "as another user: exit $status"
    grep -qx "  sudo apt-get install kestrel-test-absent" <<< "$output" ||
      fail "as another user it said: $output"
    [ ! -e "$work/apt-calls" ] || fail "as another user apt-get ran: $(cat "$work/apt-calls")"
  fi
else
  output=$(run base extra 2>&1); status=$?
  [ $status -eq 1 ] || fail "not root: exit $status"
  grep -qx "  sudo apt-get install kestrel-test-absent" <<< "$output" || fail "not root: $output"
fi

if [ "$failures" -ne 0 ]; then echo "$failures install-deps check(s) failed"; exit 1; fi
echo "install-deps installs what is missing and only that, or names the command"

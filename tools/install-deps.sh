#!/usr/bin/env bash
# Installs the Debian packages of the groups named (tools/packages.txt) that are missing, so
# that a fresh machine builds and tests with nothing typed beforehand. As root it runs apt-get;
# otherwise it prints the one command that would and fails. Nothing missing costs one
# dpkg-query call.
#
# Usage: tools/install-deps.sh GROUP...     (--all for every group)
#        tools/install-deps.sh --list GROUP...     the groups' packages, one a line
#        tools/install-deps.sh --missing GROUP...  those of them that are missing
# KESTREL_INSTALL_DEPS=no skips the step (a machine whose packages come from elsewhere);
# KESTREL_PACKAGE_LIST names another list.
set -euo pipefail
list=${KESTREL_PACKAGE_LIST:-"$(dirname "$0")/packages.txt"}

mode=install
case "${1:-}" in --list | --missing) mode=${1#--}; shift ;; esac
[ $# -gt 0 ] || { echo "usage: $0 [--list | --missing] GROUP... | --all" >&2; exit 2; }
if [ "$mode" = install ] && [ "${KESTREL_INSTALL_DEPS:-yes}" = no ]; then exit 0; fi

# The packages of the groups asked for, with the command that stands in for each.
packages=() stand_ins=()
while read -r group package command _; do
  case "$group" in ''|'#'*) continue ;; esac
  for wanted in "$@"; do
    if [ "$wanted" = --all ] || [ "$wanted" = "$group" ]; then
      packages+=("$package") stand_ins+=("${command:-}")
      break
    fi
  done
done < "$list"
[ ${#packages[@]} -gt 0 ] || { echo "$0: no packages in the groups: $*" >&2; exit 2; }
if [ "$mode" = list ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

# A package is missing when dpkg does not hold it installed and no command stands in for it.
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2> /dev/null |
            awk '$2 == "installed" { print $1 }' || true)
missing=()
for i in "${!packages[@]}"; do
  grep -qxF -- "${packages[$i]}" <<< "$installed" && continue
  [ -n "${stand_ins[$i]}" ] && command -v "${stand_ins[$i]}" > /dev/null && continue
  missing+=("${packages[$i]}")
done
[ ${#missing[@]} -gt 0 ] || exit 0
if [ "$mode" = missing ]; then printf '%s\n' "${missing[@]}"; exit 0; fi

if [ "$(id -u)" -ne 0 ]; then
  echo "These Debian packages are missing; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  echo "(or make ... KESTREL_INSTALL_DEPS=no to go on without them)" >&2
  exit 1
fi
echo "Installing the missing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"

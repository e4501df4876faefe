#!/usr/bin/env bash
# The install as `make install` makes it, into a staging folder (DESTDIR): the files land
# where a Debian tool's do, the installed program runs, its bash completion offers what the
# program takes, and the uninstall removes every file again.
#
# Usage: install_test.sh SOURCE_DIR BUILD_DIR HAS_CAD_MODULE (1 or 0)
set -uo pipefail
source_dir=${1:?source folder} build_dir=${2:?build folder} has_cad=${3:?1 or 0}
stage=$(mktemp -d) && trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The install script of the build, with a manifest of its own (the component's), so that the
# list of a real install beside it is left alone.
DESTDIR=$stage cmake -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_COMPONENT=Unspecified \
  -DCMAKE_INSTALL_DO_STRIP=1 -P "$build_dir/cmake_install.cmake" > /dev/null || fail "install"
manifest=$build_dir/install_manifest_Unspecified.txt

expected=(/usr/bin/kestrel /usr/share/bash-completion/completions/kestrel
          /usr/share/man/man1/kestrel.1.gz)
[ "$has_cad" = 1 ] && expected+=(/usr/lib/kestrel/kestrel-cad.so)
[ -f "$source_dir/build-web/index.html" ] && expected+=(/usr/share/kestrel/index.html)
installed=$(cd "$stage" && find . -type f | sed 's/^\.//' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files:"$'\n'"$installed"$'\n'"expected:"$'\n'"$wanted"
[ "$(sort "$manifest")" = "$wanted" ] || fail "the manifest lists: $(cat "$manifest")"

version=$("$stage/usr/bin/kestrel" --version)
[[ $version =~ ^kestrel\ [0-9]+\.[0-9]+\ \(([0-9a-f]{7,}|unknown)\)$ ]] ||
  fail "installed kestrel --version: $version"
gzip -dc "$stage/usr/share/man/man1/kestrel.1.gz" | cmp -s - "$source_dir/docs/man/kestrel.1" ||
  fail "the installed man page is not docs/man/kestrel.1"

# Completion as bash asks for it: the words so far, the last one being completed.
complete_words() {
  PATH="$stage/usr/bin:$PATH" bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _kestrel; [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"' _ \
    "$stage/usr/share/bash-completion/completions/kestrel" "$@" | sort | tr '\n' ' '
}
expect_completion() {
  local wanted="$1"; shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$wanted" ] || fail "completing '$*': got '$got', expected '$wanted'"
}
mkdir -p "$stage/files/stations" && touch "$stage/files/stations.txt" "$stage/files/other.dat"
expect_completion "--format " kestrel --fo
expect_completion "--farfield --farfield-box --fit --flap --format --frame " kestrel 2412 --f
expect_completion "scr selig step stl " kestrel -f s
expect_completion "scr selig step stl " kestrel --format = s
expect_completion "cosine equal half-cosine-le half-cosine-te " kestrel -n 40 -s ""
expect_completion "chord naca " kestrel --frame ""
expect_completion "cm in m mm " kestrel --units ""
expect_completion "$stage/files/stations $stage/files/stations.txt " \
  kestrel --stations "$stage/files/st"
expect_completion "" kestrel --points ""
# Every option of --help all is offered after a dash.
options=$(complete_words kestrel -)
for option in $("$stage/usr/bin/kestrel" --help all | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  [[ " $options" == *" $option "* ]] || fail "completion does not offer $option"
done

# The uninstall removes every file the install wrote, and the page's and the module's folders.
DESTDIR=$stage cmake -DMANIFEST="$manifest" -P "$source_dir/cmake/uninstall.cmake" > /dev/null ||
  fail "uninstall"
left=$(cd "$stage" && find usr -type f -o -name kestrel -print)
[ -z "$left" ] || fail "left after the uninstall: $left"
rm -f "$manifest"

if [ "$failures" -ne 0 ]; then echo "$failures install check(s) failed"; exit 1; fi
echo "the install puts every file in place, its completion works, the uninstall removes them"

#!/usr/bin/env bash
# The layering test tested: on a small generated tree that keeps every rule it must pass, and
# each violation injected into that tree alone (an include of every layer above, in both forms;
# a platform call outside its folder; a missing layer; a missing root) must make it fail and
# name what broke.
set -uo pipefail
check="${1:?layering test script}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The layers of docs/layout.md from the ground up, one per line; the folders of a line share a layer.
layers=(
  "src/core"
  "src/stations"
  "src/sections"
  "src/series6"
  "src/surfaces"
  "src/operations"
  "src/writers src/preview"
  "src/cad"
  "src/catalogue"
  "src/engine"
  "src/console"
  "src/files"
  "src/dialogue"
  "src/cli"
  "web"
  "python"
)
required=(src/core src/stations src/sections src/series6 src/surfaces src/operations src/writers
          src/preview src/cad src/catalogue src/engine src/console src/files src/dialogue src/cli web)

# A tree in which each folder includes every folder of its own layer and below, in both forms,
# and the platform calls stand in their own folders.
make_clean_tree() {
  local tree="$1" below=() line folder
  rm -rf "$tree"
  for line in "${layers[@]}"; do
    below+=($line)
    for folder in $line; do
      mkdir -p "$tree/$folder"
      {
        echo "#include <vector>"
        echo "#include <sys/stat.h>"
        local other
        for other in "${below[@]}"; do
          echo "#include \"${other##*/}/a.h\""
          echo "#include <${other##*/}/b.h>"
        done
      } > "$tree/$folder/a.cpp"
      echo "#pragma once" > "$tree/$folder/a.h"
    done
  done
  echo 'void restore() { tcsetattr(0, TCSANOW, &saved); }' > "$tree/src/console/terminal.cpp"
  echo 'void drop() { ::unlink(name); }' > "$tree/src/files/output_file.cpp"
  echo '#include "cli/run.h"' > "$tree/src/main.cpp"
}

# Runs the check on the tree; `expected` is "pass" or a text its output must contain. A command
# after these runs the check instead (as another user, say).
expect() {
  local what="$1" tree="$2" expected="$3" output status
  shift 3
  local command=("$@")
  if [ ${#command[@]} -eq 0 ]; then command=("$check"); fi
  output=$("${command[@]}" "$tree" 2>&1)
  status=$?
  if [ "$expected" = pass ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $what: refused a clean tree:"
      echo "$output"
      failures=$((failures + 1))
    fi
  elif [ "$status" -eq 0 ] || [[ "$output" != *"$expected"* ]]; then
    echo "FAIL: $what: status $status, expected a failure naming \"$expected\":"
    echo "$output"
    failures=$((failures + 1))
  fi
}

clean="$scratch/clean"
tree="$scratch/tree"
make_clean_tree "$clean"
expect "the clean tree" "$clean" pass

checked=0
for ((low = 0; low < ${#layers[@]}; ++low)); do
  for folder in ${layers[$low]}; do
    for ((high = low + 1; high < ${#layers[@]}; ++high)); do
      for above in ${layers[$high]}; do
        name=${above##*/}
        forms=("#include \"$name/x.h\"" "#include <$name/x.h>")
        # Blanks around the hash, as the preprocessor takes them, once per layer.
        if [ "$high" -eq $((low + 1)) ]; then forms+=("  #  include \"$name/x.h\""); fi
        for form in "${forms[@]}"; do
          printf '%s\n' "$form" > "$clean/$folder/bad.cpp"
          expect "$folder includes $form" "$clean" "$folder/ includes $above/"
          rm "$clean/$folder/bad.cpp"
          checked=$((checked + 1))
        done
      done
    done
  done
done

for folder in "${required[@]}"; do
  rm -rf "$tree" && cp -r "$clean" "$tree" && rm -rf "${tree:?}/$folder"
  expect "$folder missing" "$tree" "the layer $folder/ is missing"
done
for folder in python; do
  rm -rf "$tree" && cp -r "$clean" "$tree" && rm -rf "${tree:?}/$folder"
  expect "$folder absent, which it may be" "$tree" pass
done

platform_calls=(
  "src/files/x.cpp|tcsetattr(0, TCSANOW, &mode);|terminal and signal calls"
  "src/dialogue/x.cpp|sigaction(SIGINT, &action, nullptr);|terminal and signal calls"
  "src/engine/x.cpp|sigprocmask(SIG_BLOCK, &set, nullptr);|terminal and signal calls"
  "src/console/x.cpp|::unlink(name);|file-system calls"
  "src/cli/x.cpp|std::ifstream in(name);|file-system calls"
  "src/writers/x.cpp|FILE* f = fopen(name, \"w\");|file-system calls"
  "src/cli/x.cpp|std::filesystem::remove(name);|file-system calls"
  "src/engine/x.cpp|#include <filesystem>|file-system calls"
  "src/engine/x.cpp|#include \"../cli/run.h\"|includes with ../"
  "src/cli/x.cpp|#include \"../core/limits.h\"|includes with ../"
)
for entry in "${platform_calls[@]}"; do
  IFS='|' read -r file call rule <<< "$entry"
  rm -rf "$tree" && cp -r "$clean" "$tree"
  echo "$call" > "$tree/$file"
  expect "$call in $file" "$tree" "$rule"
done

expect "a missing root" "$scratch/nowhere" "no source tree"
mkdir -p "$scratch/empty"
expect "a root without src/" "$scratch/empty" "no source tree"
# A layer that cannot be read; root reads everything, so the check then runs as nobody.
run_as=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null; then
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$scratch"
fi
if [ "$(id -u)" -ne 0 ] || [ ${#run_as[@]} -gt 0 ]; then
  rm -rf "$tree" && cp -r "$clean" "$tree" && chmod 000 "$tree/src/engine"
  # A copy of the check that nobody may run, wherever the checkout itself lies.
  cp "$check" "$scratch/layering_test.sh" && chmod 755 "$scratch/layering_test.sh"
  check_as=("${run_as[@]}" "$scratch/layering_test.sh")
  expect "an unreadable layer" "$tree" "cannot search" "${check_as[@]}"
  chmod 755 "$tree/src/engine"
else
  echo "not checked: an unreadable layer (as root without setpriv, from util-linux)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) of the layering test went wrong"
  exit 1
fi
echo "the layering test refused all $checked injected includes and passed the clean tree"

#!/usr/bin/env bash
# The layering of the source tree: the numerical folders and the preview know no console and
# no dialogue, the writers no console, the console no dialogue; platform calls stay in
# console/, file-system calls in files/. Prints every include or call that breaks a rule.
set -uo pipefail
src="${1:?source folder}/src"
failures=0

# Every include of a folder in `banned` from a file under one of `folders`.
forbid_includes() {
  local banned="$1"; shift
  for folder in "$@"; do
    local found
    found=$(grep -rnE "#include \"(${banned})/" "$src/$folder" 2>/dev/null)
    if [ -n "$found" ]; then
      echo "$folder/ must include nothing from ${banned//|/ or }/:"
      echo "$found"
      failures=$((failures + 1))
    fi
  done
}

# Every use of a call matching `pattern` outside the folders allowed to make it.
forbid_calls() {
  local what="$1" pattern="$2"; shift 2
  local allowed=()
  for folder in "$@"; do allowed+=(--exclude-dir="$folder"); done
  local found
  found=$(grep -rnE "${allowed[@]}" --include='*.cpp' --include='*.h' "$pattern" "$src")
  if [ -n "$found" ]; then
    echo "$what belong in $*/ only:"
    echo "$found"
    failures=$((failures + 1))
  fi
}

forbid_includes 'console|driver' core stations sections series6 surfaces preview
forbid_includes 'console' writers
forbid_includes 'driver' console
forbid_includes 'console|driver|engine|files|cli' catalogue
forbid_calls "terminal and signal calls" \
  '(\btcgetattr|\btcsetattr|\bisatty|\bioctl|\bsigaction|\bsignal\(|\braise\(|TIOCGWINSZ)' console
forbid_calls "file-system calls" \
  '(::open\(|\bmkostemp|::rename\(|::stat\(|\bfsync|::unlink\(|std::ifstream|std::ofstream|fopen\()' files

if [ "$failures" -ne 0 ]; then
  echo "$failures layering rule(s) broken"
  exit 1
fi
echo "every layering rule holds"

#!/usr/bin/env bash
# The layering of the source tree as the README's Layout states it: every folder includes only
# its own layer and the layers below it (both include forms, "..." and <...>), inside the
# numerical layer stations/ below sections/ below series6/ below surfaces/; no include climbs
# with "../"; terminal and signal calls stay in console/, file-system calls (std::filesystem
# among them) in files/. Prints every include or call that
# breaks a rule and fails; fails too when the tree or one of its layers is missing or cannot be
# read, so that a wrong root never passes.
set -uo pipefail
root="${1:?repository root}"
if [ ! -d "$root/src" ]; then
  echo "no source tree at $root/src"
  exit 2
fi

# The layers from the ground up, one per line; the folders of one line may include each other.
# A folder marked ? may be absent (python/, which not every checkout has yet).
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
  "python?"
)

failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}

# rank: each folder's layer; folder_named: the folder an include names (core/ is src/core).
declare -A rank optional folder_named
ordered=()
level=0
for line in "${layers[@]}"; do
  for entry in $line; do
    folder=${entry%\?}
    rank[$folder]=$level
    folder_named[${folder##*/}]=$folder
    ordered+=("$folder")
    if [ "$entry" != "$folder" ]; then optional[$folder]=1; fi
  done
  level=$((level + 1))
done

# Runs grep, leaving its matches in `found`; a grep that fails (status 2: a folder that cannot
# be read, a bad pattern) counts as a broken rule instead of as no match.
search() {
  local what="$1" status
  shift
  found=$(grep "$@")
  status=$?
  if [ "$status" -gt 1 ]; then
    fail "cannot search $what (grep status $status)"
    found=""
  fi
}

sources=(--include='*.cpp' --include='*.h' --include='*.cc' --include='*.hpp'
         --exclude-dir=node_modules)
include_line='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([A-Za-z0-9_]+)/'

present=()
for folder in "${ordered[@]}"; do
  if [ -d "$root/$folder" ]; then
    present+=("$root/$folder")
  elif [ -z "${optional[$folder]:-}" ]; then
    fail "the layer $folder/ is missing"
  fi
done

found=""
if [ ${#present[@]} -gt 0 ]; then
  search "the layers" -rnE "${sources[@]}" \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][A-Za-z0-9_]+/' "${present[@]}"
fi
while IFS= read -r match; do
  [[ "$match" =~ $include_line ]] || continue
  file=${BASH_REMATCH[1]#"$root/"}
  target=${folder_named[${BASH_REMATCH[3]}]:-}
  [ -n "$target" ] || continue
  if [[ "$file" == src/*/* ]]; then
    folder=${file#src/}
    folder=src/${folder%%/*}
  else
    folder=${file%%/*}
  fi
  if [ "${rank[$target]}" -le "${rank[$folder]}" ]; then continue; fi
  fail "$folder/ includes $target/, a layer above its own: $file:${BASH_REMATCH[2]}"
done <<< "$found"

# An include that climbs out of its folder ("../") would pass by the rules above.
search "the includes" -rnE "${sources[@]}" \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*\.\./' "$root/src" \
  "${present[@]}"
if [ -n "$found" ]; then
  fail "includes with ../ name a folder by where it lies, not by its layer:"
  echo "$found"
fi

# Every use of a call matching `pattern` in src/ outside the folders allowed to make it.
forbid_calls() {
  local what="$1" pattern="$2"; shift 2
  local allowed=() folder
  for folder in "$@"; do allowed+=(--exclude-dir="$folder"); done
  search "$what" -rnE "${allowed[@]}" "${sources[@]}" "$pattern" "$root/src"
  if [ -n "$found" ]; then
    fail "$what belong in src/$*/ only:"
    echo "$found"
  fi
}

forbid_calls "terminal and signal calls" \
  '(\btcgetattr|\btcsetattr|\bisatty|\bioctl|\bsigaction|\bsigprocmask|\bsignal\(|\braise\(|TIOCGWINSZ)' \
  console
forbid_calls "file-system calls" \
  '(::open\(|\bmkostemp|::rename\(|::stat\(|\bfsync|::unlink\(|std::ifstream|std::ofstream|fopen\(|std::filesystem|<filesystem>)' \
  files

if [ "$failures" -ne 0 ]; then
  echo "$failures layering rule(s) broken"
  exit 1
fi
echo "every layering rule holds"

# bash completion for kestrel. The option names come from `kestrel --help all` and the names an
# option takes (formats, spacings, frames, units) from the program's own refusal of a value it
# does not know, both asked at completion time, so they follow the program installed.

# The names the option takes, from "kestrel: --format: '?' is none of led, ises, ... (or 1 to 7)"
# or "... is neither chord nor naca".
_kestrel_values() {
  local message
  message=$("$1" "$2=?" 2>&1 > /dev/null)
  message=${message%%$'\n'*}
  message=${message#*" is none of "}
  message=${message#*" is neither "}
  message=${message%% (or *}
  message=${message//,/ }
  message=${message// nor / }
  # A message that did not list names (an option without a choice) gives none.
  [[ $message == *"kestrel:"* ]] || printf '%s\n' $message
}

_kestrel() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local program=${COMP_WORDS[0]}
  COMPREPLY=()
  # --format=se reaches us as "--format" "=" "se".
  if [ "$prev" = = ] && [ "$COMP_CWORD" -ge 2 ]; then prev=${COMP_WORDS[COMP_CWORD-2]}; fi
  [ "$cur" = = ] && cur=
  case $prev in
    -f | --format | -s | --spacing | --frame | --units | --loft | --mean-line-constants)
      [ "$prev" = -f ] && prev=--format
      [ "$prev" = -s ] && prev=--spacing
      mapfile -t COMPREPLY < <(compgen -W "$(_kestrel_values "$program" "$prev")" -- "$cur")
      return ;;
    --stations | --eppler-cases | -o | --output | --plot | --wing | --input)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      compopt -o filenames 2> /dev/null
      return ;;
    -n | --points | --computational-points | --mean-line-a | --te | --chord | --rotate | \
    --pivot | --offset | --upstream | --downstream | --mach | --mesh-size | --farfield | \
    --flap | --thickness | --camber | --thickness-scale | --camber-scale | --te-gap | \
    --le-radius | --blend | --fit | --stl-tolerance | --sweep | --sample | --count | --seed | \
    --lock-wait)
      return ;;
  esac
  if [[ $cur == -* ]]; then
    local options
    options=$("$program" --help all 2> /dev/null | grep -oE -- '(^|[ ,(])--?[a-z][a-z-]*' |
              sed 's/^[ ,(]//' | sort -u)
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  fi
}
complete -F _kestrel kestrel

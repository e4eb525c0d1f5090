#!/usr/bin/env bash
# Fails on an include that runs from a lower folder of src/ to a higher
# one. The layers, lowest first; a folder may include its own layer and
# those below:
#   0  app ui web        the screen, files, input, drawing, the platform
#   1  play levels       play and its rules, level files, the story list
#   2  designer menus random solver
#   3  program           the one place that knows every screen
# The exceptions below are the only includes allowed upward, each with
# its reason. Usage: check_includes.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}

declare -A layer=([app]=0 [ui]=0 [web]=0 [play]=1 [levels]=1 [designer]=2 [menus]=2 [random]=2 [solver]=2
                  [program]=3)
# file: included header  (why)
exceptions=(
  "src/play/pause_menu.cpp:menus/options_menu.h"  # the pause menu opens the options screen
)

allowed() {
  local e
  for e in "${exceptions[@]}"; do
    [ "$e" = "$1:$2" ] && return 0
  done
  return 1
}

status=0
cd "$root"
while IFS= read -r file; do
  from=${file#src/}
  from=${from%%/*}
  [ -n "${layer[$from]+x}" ] || { echo "$file: the folder src/$from has no layer"; status=1; continue; }
  while IFS= read -r header; do
    to=${header%%/*}
    [ -n "${layer[$to]+x}" ] || continue  # a system or tool header
    if (( layer[$to] > layer[$from] )) && ! allowed "$file" "$header"; then
      echo "$file includes $header: src/$from (layer ${layer[$from]}) may not include src/$to (layer ${layer[$to]})"
      status=1
    fi
  done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.cpp' -o -name '*.h' | sort)
exit $status

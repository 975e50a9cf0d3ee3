#!/usr/bin/env bash
# The folders of the program look only down: no folder includes a folder that
# includes it back, directly or through others. Reads the #include lines of
# every source under SOURCE_DIR (the checkout by default).
set -euo pipefail
root=${1:-$(dirname "$0")/..}
folders=(console content export navigation popups shell tools)

# Edges "from to", one a line: folder `from` includes a header of folder `to`.
edges=$(for from in "${folders[@]}"; do
  grep -rhoE '^#include "[a-z_]+/' "$root/$from" --include='*.h' --include='*.cpp' |
    sed -E 's|^#include "([a-z_]+)/|\1|' | sort -u | while read -r to; do
    [ "$to" != "$from" ] && echo "$from $to"
  done
done)

# reaches FROM: every folder FROM includes, directly or through others.
reaches() {
  local seen=" " todo=("$1") next
  while [ ${#todo[@]} -gt 0 ]; do
    next=${todo[0]}
    todo=("${todo[@]:1}")
    for to in $(awk -v f="$next" '$1 == f { print $2 }' <<<"$edges"); do
      case $seen in *" $to "*) ;; *) seen="$seen$to " todo+=("$to") ;; esac
    done
  done
  echo "$seen"
}

failed=0
for folder in "${folders[@]}"; do
  case $(reaches "$folder") in
    *" $folder "*)
      echo "FAIL: $folder/ includes a folder that includes it back:" \
        "$(awk -v f="$folder" '$1 == f { printf "%s ", $2 }' <<<"$edges")"
      failed=1
      ;;
  esac
done
[ "$failed" = 0 ] && echo "ok: the folders include only downwards"
exit "$failed"

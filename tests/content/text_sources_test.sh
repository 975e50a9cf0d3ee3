#!/usr/bin/env bash
# The text pages in content/issue are what their sources in content/text
# give through tools/text_pages.py: no page edited by hand and left behind
# its source, and no source the tool finds fault with.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for source in "$root"/content/text/*.txt; do
  name=$(basename "$source" .txt) # section-item, as in v-a
  section=${name%-*} item=${name#*-}
  if ! python3 "$root/tools/text_pages.py" "$source" "$scratch/$section" "$item" >"$scratch/log"; then
    grep -v " bytes$" "$scratch/log" >&2
    failed=1
  fi
  for page in "$scratch/$section/$item"-[0-9][0-9].ans; do
    if ! cmp -s "$page" "$root/content/issue/$section/$(basename "$page")"; then
      echo "content/issue/$section/$(basename "$page") differs from what $name.txt gives" >&2
      failed=1
    fi
  done
  # No page left over from a longer version of the source.
  made=$(ls "$scratch/$section/$item"-[0-9][0-9].ans | wc -l)
  have=$(ls "$root/content/issue/$section/$item"-[0-9][0-9].ans | wc -l)
  if [ "$made" != "$have" ]; then
    echo "$name.txt gives $made pages, content/issue/$section has $have" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "ok: every text page is what its source gives"
exit "$failed"

#!/usr/bin/env bash
# Sets up what the build needs, builds in the checkout, and starts the reader
# in this terminal, in the directory it was called from (where saved articles
# go). Arguments go to the reader ("/0" for minimal mode).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh" reader
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" --target quillpost
exec "$here/build/quillpost" "$@"

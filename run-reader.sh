#!/usr/bin/env bash
# Sets up what the build needs, builds, and starts the reader in this terminal.
# Arguments go to the reader ("/0" for minimal mode).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target quillpost
exec build/quillpost "$@"

#!/usr/bin/env bash
# Builds the web edition's static site into build-web/site, first installing
# what it needs when missing: the Debian packages of install-deps.sh's `web`
# (the default) or `web-tests`, and the page's npm packages from the lock file.
#
#   scripts/build-web.sh [web|web-tests]
set -euo pipefail
case "${1:-web}" in
  web | web-tests) ;;
  *)
    echo "usage: $0 [web|web-tests]" >&2
    exit 2
    ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" "${1:-web}"
"$root/scripts/web-packages.sh"
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja >/dev/null
cmake --build "$root/build-web"

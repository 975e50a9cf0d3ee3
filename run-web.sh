#!/usr/bin/env bash
# The web edition: sets up what it needs (Debian's emscripten, the page's npm
# packages from the lock file), builds the static site into build-web/site
# and serves it on 127.0.0.1 only. PORT chooses the port (8080 by default).
# The folder build-web/site is the whole site: copy it to any static host.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/build-web.sh" web
port=${PORT:-8080}
echo "Quillpost Magazine in the browser: http://127.0.0.1:$port/  (Ctrl-C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$here/build-web/site"

#!/usr/bin/env bash
# Installs the web edition's npm packages (the terminal widget, and
# puppeteer-core for its tests) exactly as web/package-lock.json lists them,
# unless they already are.
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)
# A copy of the lock that the last install was made from.
stamp=$web/node_modules/.installed-lock.json
if ! cmp -s "$web/package-lock.json" "$stamp" 2>/dev/null; then
  npm ci --prefix "$web" --no-audit --no-fund --loglevel=error </dev/null
  cp "$web/package-lock.json" "$stamp"
fi

#!/usr/bin/env bash
# Installs the Debian packages that one use of the project needs, when any is
# missing. Needs root (or sudo) only when something has to be installed.
#
#   scripts/install-deps.sh reader   building and running the reader (the default)
#   scripts/install-deps.sh tests    that, and the tools the tests run with
#   scripts/install-deps.sh bench    that, and the benchmark library and tools
#   scripts/install-deps.sh web      building the web edition: emscripten, Node and npm
#   scripts/install-deps.sh web-tests  that, and Chromium to test it in
#   scripts/install-deps.sh format   clang-format, for the formatting check
set -euo pipefail

reader=(cmake ninja-build g++ libncurses-dev ncurses-base)
# The embedder runs on this machine (g++); python3 serves the site.
web=(cmake ninja-build g++ emscripten python3)
missing=()
case "${1:-reader}" in
  reader) packages=("${reader[@]}") ;;
  # clang and its runtime for the fuzz targets, tmux, python3 and procps
  # (pgrep, ps) for the end-to-end tests.
  tests) packages=("${reader[@]}" libgtest-dev clang libclang-rt-dev tmux python3 procps) ;;
  # callgrind for instructions a keystroke, python3 for the pseudo-terminal.
  bench) packages=("${reader[@]}" libbenchmark-dev valgrind python3) ;;
  # Node may come from elsewhere than Debian, with its own npm: only a
  # missing command is installed.
  web | web-tests)
    packages=("${web[@]}")
    if [ "$1" = web-tests ]; then packages+=(chromium); fi
    command -v npm >/dev/null || missing+=(npm)
    ;;
  format) packages=(clang-format) ;;
  *)
    echo "usage: $0 [reader|tests|bench|format|web|web-tests]" >&2
    exit 2
    ;;
esac

for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null

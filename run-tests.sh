#!/usr/bin/env bash
# Builds and runs every test: the unit and scenario tests and the end-to-end
# tests in tmux, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each fuzz target: the
# console's and the whole reader's; last the web edition in headless
# Chromium (QP_SKIP_WEB=1 skips it, saying so).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh tests

echo "== build and test"
cmake -S . -B build -G Ninja -DQUILLPOST_TESTS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2 | tee build/ctest.log

echo "== sanitizers"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLPOST_SANITIZE=ON \
  -DQUILLPOST_TESTS=ON >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j2 | tee build-sanitize/ctest.log

echo "== fuzz"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUILLPOST_FUZZ=ON \
  -DQUILLPOST_SANITIZE=ON -DQUILLPOST_TESTS=OFF >/dev/null
cmake --build build-fuzz --target console-fuzz reader-fuzz
fuzz_dir=$PWD/build-fuzz

# fuzz NAME CORPUS MAX_LEN: runs a fuzz target for FUZZ_SECONDS (30 by
# default) on its corpus, keeping its log; a finding shows the log's end and
# fails the run.
fuzz() {
  if ! "$fuzz_dir/$1" -max_total_time="${FUZZ_SECONDS:-30}" -max_len="$3" \
    -artifact_prefix="$fuzz_dir/" "$2" >"$fuzz_dir/$1.log" 2>&1; then
    tail -n 60 "$fuzz_dir/$1.log"
    exit 1
  fi
  echo "$1: $(tail -n 1 "$fuzz_dir/$1.log")"
}

mkdir -p build-fuzz/corpus
# Every Screen of the issue as a seed, named by its path (e/menu.ans as e-menu.ans).
find content/issue -name '*.ans' | while read -r screen; do
  seed=${screen#content/issue/}
  cp "$screen" "build-fuzz/corpus/${seed//\//-}"
done
fuzz console-fuzz build-fuzz/corpus 4096

# The reader's seeds: the first byte chooses minimal mode, then one byte a
# key, 0 and a scan code an extended key (F1 is 0 ;, F2 is 0 <).
seeds=build-fuzz/reader-corpus
mkdir -p "$seeds"
printf '\0xyEaD\0<saved\rDLUB\x1bRQabc' >"$seeds/save"
printf '\0xyEa\0<full\rk\0<fifo\rk' >"$seeds/save-fails"
printf '\0xy\0;kN\0<k\0;kD\x1bFAAkR\x1bBAkI' >"$seeds/help-and-notice"
printf '\1SAdd\0Q\0I\x1bHAL\x1bWb\x1bQz' >"$seeds/minimal"
fuzz reader-fuzz "$seeds" 512
echo "fuzz: no failure"

echo "== web"
web_passed=0
if [ "${QP_SKIP_WEB:-}" = 1 ]; then
  echo "web: SKIPPED, the web edition was not tested (QP_SKIP_WEB=1)"
else
  scripts/build-web.sh web-tests
  node tests/web/reader_web_test.mjs build build-web/site | tee build-web/web-test.log
  web_passed=$(awk '/^[0-9]+ passed, 0 failed$/ { print $1 }' build-web/web-test.log)
fi

# Every ctest run above passed whole (set -o pipefail stops at a failure).
# Both runs are of the same tests: each is counted once.
passed() { awk '/tests passed, 0 tests failed out of/ { print $NF }' "$1"; }
plain=$(passed build/ctest.log)
sanitized=$(passed build-sanitize/ctest.log)
if [ "$plain" != "$sanitized" ]; then
  echo "tests: $plain passed plain but $sanitized under the sanitizers"
  exit 1
fi
echo "tests: $plain passed, 0 failed; the suite ran twice, plain and under ASan/UBSan"
if [ "${QP_SKIP_WEB:-}" = 1 ]; then
  echo "web: not tested (QP_SKIP_WEB=1)"
else
  echo "web: $web_passed checks passed in Chromium"
fi

#!/usr/bin/env bash
# Builds and runs every test: the unit and scenario tests and the end-to-end
# tests in tmux, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of the console fuzzer.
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
cmake --build build-fuzz --target console-fuzz
mkdir -p build-fuzz/corpus
cp content/issue/*.ans content/issue/*/*.ans build-fuzz/corpus/
if ! build-fuzz/console-fuzz -max_total_time="${FUZZ_SECONDS:-30}" -max_len=4096 \
  build-fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
  tail -n 60 build-fuzz/fuzz.log
  exit 1
fi
tail -n 1 build-fuzz/fuzz.log
echo "fuzz: no failure"

# Every ctest run above passed whole (set -o pipefail stops at a failure).
total=$(cat build/ctest.log build-sanitize/ctest.log |
  awk '/tests passed, 0 tests failed out of/ { sum += $NF } END { print sum + 0 }')
echo "tests: $total passed, 0 failed"

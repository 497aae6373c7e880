#!/usr/bin/env bash
# Builds pelvida and runs every test: the unit and end-to-end tests in an
# ordinary build, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes the whole program for two minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/setup.sh" --test

echo "== ordinary build"
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELVIDA_BENCH=ON >/dev/null
cmake --build "$root/build-test" -j "$jobs"
ctest --test-dir "$root/build-test" -j "$jobs" --output-on-failure

echo "== sanitized build"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPELVIDA_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure

echo "== fuzzing"
bash "$root/fuzz/run.sh" 120

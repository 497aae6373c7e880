#!/usr/bin/env bash
# The test command: builds pelvida and runs every check, in stages, and
# prints the wall time of each:
#   set-up           installs what is missing (scripts/setup.sh --test)
#   ordinary build   Release with GCC; the benchmarks are compiled (never run)
#                    so that they keep building
#   ordinary tests   unit, end-to-end and pty tests, fuzz seeds and
#                    regressions replayed
#   sanitized build  Debug with AddressSanitizer and UndefinedBehaviorSanitizer
#   sanitized tests  the same tests in that build (the unit tests in one
#                    process, as a sanitized process is slow to start)
#   fuzz build       the libFuzzer target alone (clang)
#   fuzz             a repeatable run: a fixed seed and a fixed number of runs
#                    from the seeds and the regressions (fuzz/run.sh --runs)
#   windows          the Windows build and its tests under Wine
#                    (scripts/windows.sh --test; its libraries are built once
#                    and cached); --no-windows leaves this stage out
# Longer fuzzing, with a random seed, is run by hand: fuzz/run.sh SECONDS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_runs=20000
windows=yes
case "${1:-}" in
  "") ;;
  --no-windows) windows=no ;;
  *) echo "usage: $0 [--no-windows]" >&2; exit 2 ;;
esac

stages=()
times=()
stage_start=
# stage NAME: ends the stage before (printing its time) and begins NAME.
stage() {
  local now
  now=$(date +%s.%N)
  if [[ -n $stage_start ]]; then
    times+=("$(awk -v a="$stage_start" -v b="$now" 'BEGIN { printf "%.1f", b - a }')")
    echo "== ${stages[-1]}: ${times[-1]} s"
  fi
  stage_start=$now
  if [[ $# -gt 0 ]]; then
    stages+=("$1")
    echo "== $1"
  fi
}
begin=$(date +%s.%N)

stage "set-up"
bash "$root/scripts/setup.sh" --test

stage "ordinary build"
cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=Release -DPELVIDA_BENCH=ON >/dev/null
cmake --build "$root/build-test" -j "$jobs"

stage "ordinary tests"
ctest --test-dir "$root/build-test" -j "$jobs" --output-on-failure

stage "sanitized build"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPELVIDA_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j "$jobs"

stage "sanitized tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure

stage "fuzz build"
PELVIDA_FUZZ_BUILD=$root/build-fuzz bash "$root/fuzz/run.sh" --build-only

stage "fuzz"
PELVIDA_FUZZ_BUILD=$root/build-fuzz bash "$root/fuzz/run.sh" --runs "$fuzz_runs"

if [[ $windows == yes ]]; then
  stage "windows"
  bash "$root/scripts/windows.sh" --test
fi

stage
echo
echo "Wall time by stage (s):"
for i in "${!stages[@]}"; do printf '  %-16s %7s\n' "${stages[i]}" "${times[i]}"; done
printf '  %-16s %7s\n' "total" "$(awk -v a="$begin" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')"
echo "All checks passed."

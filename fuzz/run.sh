#!/usr/bin/env bash
# Fuzzes the whole program for SECONDS seconds: builds the fuzz target when
# needed, makes the seed inputs, runs libFuzzer from its work corpus, and
# copies every input it fails on (crash, time-out, leak, memory limit) into
# fuzz/regressions/, which the ordinary tests replay. Exits non-zero when it
# found one.
#   fuzz/run.sh SECONDS
# PELVIDA_FUZZ_BUILD names the build folder (default: build-fuzz). The work
# corpus lives in fuzz/corpus-work/ and grows from run to run.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELVIDA_FUZZ_BUILD:-$root/build-fuzz}
work=$root/fuzz/corpus-work
regressions=$root/fuzz/regressions

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELVIDA_FUZZ=ON -DPELVIDA_TESTS=OFF >/dev/null
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$build" --target pelvida_fuzz -j "$(nproc)" >"$log" 2>&1 || { cat "$log"; exit 1; }

mkdir -p "$work/corpus" "$work/artifacts" "$regressions"
bash "$root/fuzz/make_seeds.sh" "$work/seeds" >/dev/null
rm -f "$work/artifacts"/*

echo "fuzzing for $seconds s (log: fuzz/corpus-work/fuzz.log)"
status=0
UBSAN_OPTIONS=print_stacktrace=1 "$build/pelvida_fuzz" \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=131072 \
  -dict="$root/fuzz/pelvida.dict" -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$work/corpus" "$work/seeds" "$regressions" >"$work/fuzz.log" 2>&1 || status=$?

found=()
for artifact in "$work"/artifacts/{crash,timeout,leak,oom}-*; do
  [[ -f $artifact ]] || continue
  cp "$artifact" "$regressions/"
  found+=("fuzz/regressions/$(basename "$artifact")")
done
if [[ ${#found[@]} -gt 0 || $status -ne 0 ]]; then
  tail -n 120 "$work/fuzz.log"
  for f in "${found[@]}"; do
    echo "fuzz: failing input saved as $f"
    # A CI machine keeps no files: small inputs are shown in full, so that
    # they can be taken from the log (base64 -d).
    if [[ $(stat -c %s "$root/$f") -le 65536 ]]; then
      echo "fuzz: $f in base64:"
      base64 -w 100 "$root/$f"
    fi
  done
  echo "fuzz: FAILED (libFuzzer exit status $status)"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/fuzz.log" || true
echo "fuzz: no finding; $(ls "$work/corpus" | wc -l) inputs in the work corpus"

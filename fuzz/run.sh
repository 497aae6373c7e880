#!/usr/bin/env bash
# Builds the fuzz target when needed and fuzzes the whole program. Every input
# it fails on (crash, time-out, leak, memory limit) is copied into
# fuzz/regressions/, which the ordinary tests replay, and the script exits
# non-zero.
#   fuzz/run.sh SECONDS      fuzzes for SECONDS seconds with a random seed,
#                            from the work corpus fuzz/corpus-work/, which
#                            grows from run to run (run by hand)
#   fuzz/run.sh --runs RUNS  a repeatable run, as the test command makes it:
#                            seed 1, RUNS inputs tried, starting from the
#                            seeds and the regressions alone
#   fuzz/run.sh --build-only builds the fuzz target and stops
# PELVIDA_FUZZ_BUILD names the build folder (default: build-fuzz).
set -euo pipefail
usage="usage: fuzz/run.sh SECONDS | --runs RUNS | --build-only"
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELVIDA_FUZZ_BUILD:-$root/build-fuzz}
regressions=$root/fuzz/regressions

case ${1:?$usage} in
  --build-only) mode=build ;;
  --runs) mode=repeatable; runs=${2:?$usage} ;;
  -*) echo "$usage" >&2; exit 2 ;;
  *) mode=timed; seconds=$1 ;;
esac

# Line tables are all that a finding's stack trace needs, and they build
# faster than full debug information.
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" \
    -DPELVIDA_FUZZ=ON -DPELVIDA_TESTS=OFF >/dev/null
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$build" --target pelvida_fuzz -j "$(nproc)" >"$log" 2>&1 || { cat "$log"; exit 1; }
[[ $mode == build ]] && exit 0

launcher=()
if [[ $mode == timed ]]; then
  work=$root/fuzz/corpus-work
  flags=(-max_total_time="$seconds")
  shown=fuzz/corpus-work
  echo "fuzzing for $seconds s (log: $shown/fuzz.log)"
else
  # A fresh corpus every time, so that each run starts from the same inputs.
  work=$build/fuzz-repeatable
  rm -rf "$work"
  # Comparison tracing feeds the values of comparisons, pointers among them,
  # back into mutation; they change with address randomisation and heap
  # layout. Without it, and without address randomisation where the system
  # allows that, the same seed tries the same inputs every time.
  flags=(-seed=1 -runs="$runs" -use_cmp=0)
  if setarch -R true >/dev/null 2>&1; then launcher=(setarch -R); fi
  shown=$work
  echo "fuzzing $runs inputs from seed 1 (log: $shown/fuzz.log)"
fi
mkdir -p "$work/corpus" "$work/artifacts" "$regressions"
# The seeds, and those among them that hold a settings file
# (asc/kivetelek.txt), are named here and at the head of the log.
bash "$root/fuzz/make_seeds.sh" "$work/seeds" | tee "$work/fuzz.log"
rm -f "$work/artifacts"/*

status=0
UBSAN_OPTIONS=print_stacktrace=1 "${launcher[@]}" "$build/pelvida_fuzz" "${flags[@]}" \
  -timeout=30 -rss_limit_mb=2048 -max_len=131072 \
  -dict="$root/fuzz/pelvida.dict" -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$work/corpus" "$work/seeds" "$regressions" >>"$work/fuzz.log" 2>&1 || status=$?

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
grep -E '^(INFO: seed corpus|Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' \
  "$work/fuzz.log" || true
echo "fuzz: no finding; $(ls "$work/corpus" | wc -l) inputs in $shown/corpus"

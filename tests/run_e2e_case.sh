#!/usr/bin/env bash
# Runs one end-to-end case: the binary in a fresh temporary folder holding the
# case's exports (its shared fixture and its own asc/ files, see e2e_files.sh),
# fed input.txt on standard input; standard output must equal expected.txt
# byte for byte, and the exit status the number in the case's file "status"
# (0 when it has none). A case may carry setup.sh, run in the temporary folder
# first (to make files that are not worth storing), "args", the program's
# arguments, one a line, and "faketime", the local time the program's clock
# starts at ("2026-12-15 10:05:00"), set from outside by fake_clock.sh.
# Exits 0 when the case passes, 77 when it cannot run here (ctest counts it
# as skipped), and 1 when it fails.
#   tests/run_e2e_case.sh BINARY CASE_DIR
set -euo pipefail
skip=77
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_dir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
bash "$here/e2e_files.sh" "$case_dir" "$work"
if [[ -f "$case_dir/setup.sh" ]]; then (cd "$work" && TESTS_DIR="$here" bash "$case_dir/setup.sh"); fi

# A console script too big to store is made by setup.sh as input.txt.
input="$case_dir/input.txt"
[[ -f "$input" ]] || input="$work/input.txt"
[[ -f "$input" ]] || input=/dev/null

run=("$binary")
if [[ -f "$case_dir/args" ]]; then
  mapfile -t args <"$case_dir/args"
  run+=("${args[@]}")
fi

# The clock, for the answers that read it (libfaketime, preloaded: see
# fake_clock.sh); Wine must not take the faked file times for a changed
# prefix.
if [[ -f "$case_dir/faketime" ]]; then
  # The library is preloaded before AddressSanitizer's runtime, which a
  # sanitized build would refuse; the library takes no memory calls.
  run=(env NO_FAKE_STAT=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
       bash "$here/fake_clock.sh" "$(<"$case_dir/faketime")" "${run[@]}")
fi

# A case holding the file "unprivileged" runs the program as the user nobody
# when the tests run as root, whom no file permission stops; the clock is set
# as that user too, so that what the clock's library makes is nobody's.
if [[ -f "$case_dir/unprivileged" && $(id -u) -eq 0 ]]; then
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work"
  if ! "${as_nobody[@]}" test -x "$binary" -a -r "$here/fake_clock.sh" 2>/dev/null; then
    echo "cannot run $binary as an unprivileged user"
    exit "$skip"
  fi
  run=("${as_nobody[@]}" "${run[@]}")
fi

expected_status=0
[[ -f "$case_dir/status" ]] && expected_status=$(<"$case_dir/status")
status=0
(cd "$work" && timeout 60 "${run[@]}" <"$input" >"$work/.actual" 2>"$work/.stderr") || status=$?
if [[ "$status" != "$expected_status" ]]; then
  echo "pelvida exited with status $status, not $expected_status"
  cat "$work/.stderr"
  exit 1
fi
bash "$here/same_bytes.sh" "$case_dir/expected.txt" "$work/.actual" || exit 1
if [[ -s "$work/.stderr" ]]; then
  echo "Unexpected output on standard error:"
  cat "$work/.stderr"
  exit 1
fi
if [[ -f "$case_dir/check.sh" ]]; then
  check=0
  (cd "$work" && CASE_DIR="$case_dir" TESTS_DIR="$here" bash "$case_dir/check.sh") || check=$?
  if [[ $check -ne 0 ]]; then
    [[ $check -eq $skip ]] && exit "$skip"
    echo "check.sh failed (status $check)"
    exit 1
  fi
fi

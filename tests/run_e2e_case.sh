#!/usr/bin/env bash
# Runs one end-to-end case: the binary in a fresh temporary folder holding the
# case's asc/ folder, fed input.txt on standard input; standard output must
# equal expected.txt byte for byte. A case may carry setup.sh, run in the
# temporary folder first (to make files that are not worth storing).
set -euo pipefail
binary=$1
case_dir=$2

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
if [[ -d "$case_dir/asc" ]]; then cp -R "$case_dir/asc" "$work/asc"; fi
if [[ -f "$case_dir/setup.sh" ]]; then (cd "$work" && bash "$case_dir/setup.sh"); fi

input="$case_dir/input.txt"
[[ -f "$input" ]] || input=/dev/null
(cd "$work" && timeout 60 "$binary" <"$input" >"$work/.actual" 2>"$work/.stderr") || {
  status=$?
  echo "pelvida exited with status $status"
  cat "$work/.stderr"
  exit 1
}
if ! cmp -s "$case_dir/expected.txt" "$work/.actual"; then
  echo "Output differs from $case_dir/expected.txt:"
  diff <(cat -A "$case_dir/expected.txt") <(cat -A "$work/.actual") | head -60
  exit 1
fi
if [[ -s "$work/.stderr" ]]; then
  echo "Unexpected output on standard error:"
  cat "$work/.stderr"
  exit 1
fi

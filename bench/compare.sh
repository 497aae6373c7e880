#!/usr/bin/env bash
# Runs two builds of pelvida on the same inputs and compares what they print,
# byte for byte: a change meant to make loading faster must not change one
# answer.
#
#   bash bench/compare.sh OLD NEW [GENERATOR]
#
# OLD and NEW are pelvida binaries; GENERATOR is pelvida_generate_exports
# (default: the one beside NEW). The inputs: the generated exports at scales
# 1 and 10, each with its own console script and with one that asks for every
# teacher's week and every slot's free teachers and rooms; the same scale-1
# exports turned odd (CRLF line ends, a byte-order mark, UTF-16,
# windows-1250, line ends and references inside attribute values); and every
# end-to-end case under tests/e2e. What is compared: standard output, then
# standard error, then the exit status. Exits 1 on the first difference.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
generator=$(realpath "${3:-$(dirname "$new")/pelvida_generate_exports}")

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT

cases=0
# Runs both binaries in copies of the folder $1 (holding asc/ and input.txt,
# or a setup.sh that makes them, and maybe "args", the arguments one a line)
# and compares what they print and how they end.
compare() {
  local from=$1 name=$2
  local args=()
  [[ -f "$from/args" ]] && mapfile -t args <"$from/args"
  for side in old new; do
    local dir=$work/run-$side
    rm -rf "$dir" && mkdir -p "$dir"
    if [[ -d "$from/asc" ]]; then cp -R "$from/asc" "$dir/asc"; fi
    if [[ -f "$from/setup.sh" ]]; then (cd "$dir" && bash "$from/setup.sh" >/dev/null 2>&1); fi
    local input=$from/input.txt
    [[ -f "$input" ]] || input=$dir/input.txt
    [[ -f "$input" ]] || input=/dev/null
    local binary=$old
    [[ $side == new ]] && binary=$new
    local status=0
    (cd "$dir" && timeout 600 "$binary" "${args[@]}" <"$input" >"$work/$side.out" \
      2>"$work/$side.err") || status=$?
    cat "$work/$side.err" >>"$work/$side.out"
    echo "exit status $status" >>"$work/$side.out"
  done
  cases=$((cases + 1))
  if ! cmp -s "$work/old.out" "$work/new.out"; then
    echo "DIFFERENT: $name"
    diff <(cat -A "$work/old.out") <(cat -A "$work/new.out") | head -40
    exit 1
  fi
  echo "same: $name ($(wc -c <"$work/new.out") bytes)"
}

# A console script asking for every teacher's week (by the codes of the
# export in $1), then every morning slot's free teachers, double periods and
# rooms.
every_question() {
  local codes
  codes=$(grep -o '<teacher [^>]*' "$1/asc/asc.xml" | sed -n 's/.* short="\([^"]*\)".*/\1/p')
  for code in $codes; do printf '1\n%s\n' "$code"; done
  for day in H K Sz Cs P; do
    for period in 1 2 3 4 5 6 7; do
      printf '2\n%s%s\n5\n%s%s\n' "$day" "$period" "$day" "$period"
      if ((period < 7)); then printf '3\n%s%s\n6\n%s%s\n' "$day" "$period" "$day" "$period"; fi
    done
  done
  printf '4\n%s\n0\n' "$(echo "$codes" | head -3 | tr '\n' ' ')"
}

for scale in 1 10; do
  dir=$work/scale-$scale
  "$generator" "$dir" "$scale" >/dev/null
  compare "$dir" "generated scale $scale"
  every_question "$dir" >"$dir/input.txt"
  compare "$dir" "generated scale $scale, every question"
done

# The scale-1 exports made odd, each with every question.
base=$work/scale-1
odd() {
  local name=$1
  shift
  local dir=$work/odd-$name
  rm -rf "$dir" && mkdir -p "$dir/asc"
  cp "$base/input.txt" "$dir/input.txt"
  for file in asc.xml asc_du.xml; do "$@" <"$base/asc/$file" >"$dir/asc/$file"; done
  compare "$dir" "odd: $name"
}
odd crlf sed 's/$/\r/'
odd bom sh -c 'printf "\357\273\277"; cat'
odd utf16 sh -c 'printf "\377\376"; sed "s/encoding=\"UTF-8\"/encoding=\"UTF-16\"/" | iconv -f UTF-8 -t UTF-16LE'
odd windows1250 sh -c 'sed "s/encoding=\"UTF-8\"/encoding=\"windows-1250\"/" | iconv -f UTF-8 -t WINDOWS-1250'
odd values sed -e 's/ short="\([^"]*\)"/ short="\1\&#32;\&amp;"/' \
  -e 's/ name="\([^"]*\)"/ name="\n\1\t\&lt;x\&gt;"/' -e 's/ classids="/ classids="\&#x20;/'
odd repeated_ids sed -e 's/<lesson id="\([^"]*\)"\(.*\)/<lesson id="\1"\2\n<lesson id="\1" subjectid="X"\/>/' \
  -e 's/<card \(.*\)/<card \1\n<card days="" day="2" \1/'

# Every end-to-end case, and every row of a table of cases, with its shared
# fixture, setup, arguments and console script.
e2e_case() {
  local case_dir=$1 name=$2 dir=$work/case
  rm -rf "$dir" && mkdir -p "$dir"
  bash "$root/tests/e2e_files.sh" "$case_dir" "$dir"
  for file in input.txt setup.sh args; do
    if [[ -f "$case_dir/$file" ]]; then cp "$case_dir/$file" "$dir/"; fi
  done
  compare "$dir" "e2e: $name"
}
for case_dir in "$root"/tests/e2e/*/; do
  case_dir=${case_dir%/}
  if [[ -f "$case_dir/table" ]]; then
    while read -r row; do
      rm -rf "$work/row"
      bash "$root/tests/run_e2e_table.sh" --case "$case_dir" "$row" "$work/row"
      e2e_case "$work/row" "$(basename "$case_dir")/$row"
    done < <(bash "$root/tests/run_e2e_table.sh" --rows "$case_dir")
  else
    e2e_case "$case_dir" "$(basename "$case_dir")"
  fi
done
echo "== $cases cases, all the same"

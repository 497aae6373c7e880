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
# end-to-end case under tests/e2e. Exits 1 on the first difference.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
generator=$(realpath "${3:-$(dirname "$new")/pelvida_generate_exports}")

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT

cases=0
# Runs both binaries in copies of the folder $1 (holding asc/ and input.txt,
# or a setup.sh that makes them) and compares their standard output.
compare() {
  local from=$1 name=$2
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
    (cd "$dir" && timeout 600 "$binary" <"$input" >"$work/$side.out" 2>"$work/$side.err") || true
    cat "$work/$side.err" >>"$work/$side.out"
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

for case_dir in "$root"/tests/e2e/*/; do
  compare "${case_dir%/}" "e2e: $(basename "$case_dir")"
done
echo "== $cases cases, all the same"

#!/usr/bin/env bash
# Two machines saving one day into one log: the deputy head (A) has the day
# on the screen of menu 8, ready to save, when a colleague (B) saves the
# same day with a cancellation; A's Enter must then write nothing, say so
# ("HIBA!", when and that the day changed) and show the day as B saved it,
# and the log must hold B's day (shown by a third run, C).
#
# The real program runs as three processes on one school folder (the
# cover_plan fixture), each at a clock of its own (faketime): A is driven
# through a pipe, and each answer goes in only once A's prompt for it has
# been read from its output. A case is one of
#   saved_day  the day was saved before A opened it (A chose "m")
#   new_day    nothing was saved of the day when A opened it
# and the files beside this script are what C shows of the day, as
# CASE_now.txt, by hand from the program's texts.
# Exits 0 when all holds, 77 when faketime is missing (ctest counts it as
# skipped), 1 when not.
#   tests/two_machines/run.sh BINARY CASE
set -euo pipefail
skip=77
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
tests=$(cd "$here/.." && pwd)
# Bytes, not characters: read -N counts what it reads in the locale's units.
export LC_ALL=C

if ! command -v faketime >/dev/null; then
  echo "faketime is not installed (scripts/setup.sh --test installs it)"
  exit "$skip"
fi

work=$(mktemp -d)
a_pid=
cleanup() {
  if [[ -n $a_pid ]]; then kill "$a_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/school/asc"
cp -R "$tests/fixtures/cover_plan/asc/." "$work/school/asc/"
cd "$work/school"

fail() {
  echo "$case_name: $*"
  exit 1
}

# Runs the program at the clock $1 on the console script $2; its output in
# the file $3.
run_at() {
  NO_FAKE_STAT=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    faketime "$1" "$binary" <<<"$2" >"$3" 2>>"$work/stderr" || fail "$3: exit status $?"
}

# The prompts A answers.
day_prompt='Melyik napra? (ma, holnap, hétfő ... péntek vagy dátum, pl. 2026-12-17) '
saved_prompt='Mit teszel? (m: módosítás, h: hiányzó hozzáadása, u: újrakezdés, t: törlés, Enter: vissza) '
absent_prompt='Ki hiányzik? (pl: KOV SZA 4- 11.B) '
change_prompt='Módosítás (2 KOV, 3 elmarad, 4 +SZA, 2 megj: ...), Enter: mentés, 0: mégse '
menu_prompt='Válassz! '

# A's output so far, and how much of it a step has taken.
a_output=
taken=0
# Reads A's output until it ends with $1 (a prompt, which no line end
# follows), for 60 seconds at most.
await() {
  local byte
  while [[ $a_output != *"$1" ]]; do
    IFS= read -r -d '' -N 1 -t 60 byte <&"${A[0]}" ||
      fail "A ended or stopped before \"$1\"; it said: ${a_output:taken}"
    a_output+=$byte
  done
}
# Sets `said` to what A said since the last call.
take_said() {
  said=${a_output:taken}
  taken=${#a_output}
}
answer() { printf '%s\n' "$1" >&"${A[1]}"; }

# The day saved at 10:01, for the case that starts from a saved day.
if [[ $case_name == saved_day ]]; then
  run_at '2026-12-15 10:01:00' $'8\n2026-12-14\naaa\n\n0' setup.out
fi

# A opens the day at 10:03 and comes to its prompt for a change.
coproc A {
  NO_FAKE_STAT=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    exec faketime '2026-12-15 10:03:00' "$binary" 2>>"$work/stderr"
}
a_pid=$A_PID
await "$menu_prompt"
answer 8
await "$day_prompt"
answer 2026-12-14
if [[ $case_name == saved_day ]]; then
  await "$saved_prompt"
  answer m
else
  await "$absent_prompt"
  answer aaa
fi
await "$change_prompt"
take_said

# B saves the day at 10:05 with period 3 cancelled.
if [[ $case_name == saved_day ]]; then
  run_at '2026-12-15 10:05:00' $'8\n2026-12-14\nm\n3 elmarad\n\n0' b.out
else
  run_at '2026-12-15 10:05:00' $'8\n2026-12-14\naaa\n3 elmarad\n\n0' b.out
fi
grep -q 'Elmentve: 2026. december 14., hétfő, 5 sor.' b.out || fail "B did not save: $(cat b.out)"

# A presses Enter: refused, and the day shown as it is now.
answer ''
await "$saved_prompt"
take_said
refused=$said
answer ''
await "$menu_prompt"
answer 0
wait "$a_pid" || fail "A exited with status $?"
a_pid=

now=$(<"$here/${case_name}_now.txt")
expected="HIBA!
Ezt a napot közben máshol újra mentették (2026-12-15 10:05), ezért nem mentettem el. Így áll most:
$now
$saved_prompt"
if [[ $refused != "$expected" ]]; then
  echo "$case_name: A's answer to Enter differs:"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$refused") || true
  exit 1
fi
[[ $a_output != *Elmentve* ]] || fail "A says it saved"

# C, at 10:07, finds B's day in the log.
run_at '2026-12-15 10:07:00' $'8\n2026-12-14\n\n0' c.out
shown=$(sed -n "/^Már mentve:/,/^Mit teszel?/p" c.out)
[[ -n $shown ]] || shown=$(cat c.out)
if [[ $shown != "${now#$'\n'}"$'\n'"$saved_prompt"* ]]; then
  echo "$case_name: the log does not hold B's day; C showed:"
  diff <(printf '%s\n' "${now#$'\n'}") <(printf '%s\n' "$shown") || true
  exit 1
fi
if [[ -s $work/stderr ]]; then
  echo "$case_name: output on standard error:"
  cat "$work/stderr"
  exit 1
fi
echo "$case_name: A refused and shown B's day; the log holds it"

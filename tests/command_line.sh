#!/usr/bin/env bash
# The command line of the real binary: --help, -h, --version, an unknown
# option (one holding escape codes too), a second folder, a folder that
# cannot be entered, and "--" before a folder whose name starts with "-".
# Checks standard output, standard error and the exit status of each.
#   command_line.sh BINARY VERSION FIXTURES_DIR
set -uo pipefail
binary=$1
version=$2
fixtures=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run NAME STATUS ARGS...: runs the binary in $work with no input; keeps
# its output in $work/out and $work/err.
run() {
  local name=$1 expected=$2
  shift 2
  local status=0
  (cd "$work" && "$binary" "$@" </dev/null >"$work/out" 2>"$work/err") || status=$?
  if [[ $status -ne $expected ]]; then
    echo "FAILED $name: exit status $status, not $expected"
    failures=$((failures + 1))
  fi
}

# same NAME FILE TEXT: FILE holds exactly TEXT.
same() {
  if ! cmp -s "$2" <(printf '%s' "$3"); then
    echo "FAILED $1: $(basename "$2") differs:"
    diff <(printf '%s' "$3") "$2" | head -20
    failures=$((failures + 1))
  fi
}

run help 0 --help
help=$(cat "$work/out"; echo x)
help=${help%x}
same "help on standard output" "$work/out" "$help"
same "help, standard error" "$work/err" ""
[[ $help == "Használat: pelvida [MAPPA]"* ]] || { echo "FAILED help: no usage line"; failures=$((failures + 1)); }

run short-help 0 -h
same "-h gives the same text" "$work/out" "$help"

run version 0 --version
same "version" "$work/out" "pelvida $version"$'\n'
same "version, standard error" "$work/err" ""

run unknown-option 2 --bogus
same "unknown option, standard output" "$work/out" ""
same "unknown option" "$work/err" "Ismeretlen kapcsoló: „--bogus”."$'\n\n'"$help"

# An option that holds escape codes reaches standard error without them.
run escapes-in-option 2 $'--\e[2J\e[31mx'
same "option with escape codes" "$work/err" "Ismeretlen kapcsoló: „--�[2J�[31mx”."$'\n\n'"$help"

run second-folder 2 egyik masik
same "second folder" "$work/err" \
  "Csak egy mappát lehet megadni, ez már a második: „masik”."$'\n\n'"$help"

run missing-folder 2 "nincs itt"
same "missing folder, standard output" "$work/out" ""
same "missing folder" "$work/err" "A megadott „nincs itt” mappa nem létezik."$'\n'


touch "$work/fájl.txt"
run file-as-folder 2 fájl.txt
same "file as folder" "$work/err" "A megadott „fájl.txt” nem mappa."$'\n'

# "--" ends the options: "-x" is the folder that holds asc.
cp -R "$fixtures/exclusion_school" "$work/-x"
run folder-after-double-dash 0 -- -x
same "folder after --, standard error" "$work/err" ""
# No input: the menu, then the one line end that the end of input gets.
[[ $(tail -n 1 "$work/out") == "Válassz! " ]] ||
  { echo "FAILED folder after --: no menu"; failures=$((failures + 1)); }

# A folder without asc: the missing-file report, and a run that ended with it.
mkdir "$work/ures"
run folder-without-asc 1 ures
grep -q "Hiányzik az \"asc.xml\" nevű fájl" "$work/out" ||
  { echo "FAILED folder without asc: no missing-file report"; failures=$((failures + 1)); }

if [[ $failures -ne 0 ]]; then
  echo "$failures command-line checks failed"
  exit 1
fi
echo "command line: all checks passed"

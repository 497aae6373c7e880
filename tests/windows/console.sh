#!/usr/bin/env bash
# The Windows console, under Wine: Wine started on a pseudo-terminal (here a
# tmux window) gives the program a console of its own, read with
# ReadConsoleW and written with WriteConsoleW. Checks that typed accented text
# arrives, that output shows accents, that Ctrl-Z then Enter ends the input,
# that an export is found in a folder with an accented name, and that a
# report waits for Enter only when the window is the program's alone.
#   tests/windows/console.sh BUILD_DIR
# BUILD_DIR is the Windows build, with pelvida.exe.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
wine=$root/scripts/windows/wine.sh

work=$(mktemp -d)
# A tmux server of our own for each run (a new one on a socket that is
# still closing would fail to start).
runs=0
socket=
stop_tmux() { [[ -n $socket ]] && tmux -S "$socket" kill-server 2>/dev/null; return 0; }
trap 'stop_tmux; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $1"
  echo "--- screen:"
  screen
  echo "---"
  failures=$((failures + 1))
}

screen() { tmux -S "$socket" capture-pane -p -t run 2>/dev/null || true; }

# Runs `command...` in folder $1 in a fresh window. The terminal's own
# Ctrl-Z (suspend) is switched off so that the key reaches the console.
start() {
  local dir=$1
  shift
  stop_tmux
  runs=$((runs + 1))
  socket=$work/tmux-$runs
  {
    echo 'stty susp undef'
    printf '%q ' "$@"
    echo
    echo 'echo "[exit $?]"'
    echo 'sleep 600'
  } >"$work/run.sh"
  tmux -S "$socket" -f /dev/null new-session -d -s run -x 120 -y 50 -c "$dir" \
    "bash $(printf '%q' "$work/run.sh")"
}

# Waits until the screen shows `text` (up to 30 s); false if it never does.
# The screen comes without the spaces at the ends of its lines.
wait_for() {
  local i
  for ((i = 0; i < 150; ++i)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.2
  done
  return 1
}

keys() { tmux -S "$socket" send-keys -t run "$@"; }
type_text() { tmux -S "$socket" send-keys -t run -l "$1"; }

# The demo school in a folder with an accented name.
school="$work/Órarend ősz"
mkdir -p "$school"
cp -R "$root/examples/demo/asc" "$school/asc"

echo "-- typing and output in a console window"
start "$school" "$wine" "$build/pelvida.exe"
if ! wait_for "Válassz!"; then
  fail "no menu: the exports in a folder with an accented name were not read"
else
  keys 1 Enter
  wait_for "Add meg a tanár kódját!" || fail "no prompt for a teacher's code"
  type_text "rác"
  keys Enter
  if ! wait_for "Csütörtök"; then
    fail "the typed code \"rác\" did not bring up a week"
  elif ! screen | grep -qF "Add meg a tanár kódját! rác"; then
    fail "the typed code is not shown as typed"
  elif screen | grep -qF "nem találtam"; then
    fail "the typed code \"rác\" did not reach the program as RÁC"
  fi
  wait_for "Válassz!" || fail "no menu after the week"
  keys C-z Enter
  wait_for "[exit 0]" || fail "Ctrl-Z then Enter did not end the run"
fi

# A folder without exports: the run ends with the missing-file report.
empty=$work/empty
mkdir -p "$empty"

echo "-- a report in a window of the program's own waits for Enter"
start "$empty" "$wine" "$build/pelvida.exe"
if ! wait_for "Nyomd meg az Entert az ablak bezárásához!"; then
  fail "no line asking for Enter after the report"
else
  screen | grep -qF "Hiányzik az" || fail "no missing-file report above the line"
  sleep 0.5
  screen | grep -qF "[exit" && fail "ended without waiting for Enter"
  keys Enter
  wait_for "[exit 1]" || fail "Enter did not end the run with status 1"
fi

echo "-- started from cmd, a report does not wait"
windows_path="Z:${build//\//\\}\\pelvida.exe"
start "$empty" "$wine" cmd /c "$windows_path"
if ! wait_for "[exit 1]"; then
  fail "the run did not end by itself with status 1"
elif screen | grep -qF "Nyomd meg az Entert"; then
  fail "asked for Enter though cmd shares the window"
fi

if ((failures > 0)); then
  echo "$failures console checks failed"
  exit 1
fi
echo "console checks passed"

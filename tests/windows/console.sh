#!/usr/bin/env bash
# The Windows console, under Wine: Wine started on a pseudo-terminal (here a
# tmux window) gives the program a console of its own, read with
# ReadConsoleW and written with WriteConsoleW. Checks that typed accented text
# arrives, that output shows accents, that Ctrl-Z then Enter ends the input,
# that an export is found in a folder with an accented name, that --help
# describes the console window's own editing with its accents intact (in a
# window of code page 437 too, and so the usage after an unknown option, on
# standard error), and that a report waits for Enter only when the window is
# the program's alone.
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

# What the window shows, and what has scrolled out of it (the usage text is
# longer than the window).
screen() { tmux -S "$socket" capture-pane -p -S - -t run 2>/dev/null || true; }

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

# A folder without exports.
empty_dir=$work/empty
mkdir -p "$empty_dir"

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

# --help and an unknown option in a console window: the Windows console's
# own text on typing (not the terminal's Tab completion), with its accents,
# also when the window's code page holds no "ő" or "„" (437, through cmd's
# chcp): the text goes out as Unicode, not as bytes for the code page.
help_shown() {
  local what=$1 line
  for line in "Használat: pelvida [MAPPA]" \
              "Az iskola órarendjéből megmutatja, hogy ki és melyik terem szabad egy" \
              "Ha egy lista hiányzik belőle, a beépített érvényes." \
              "A konzolablakban a beírt sor javítható (nyilak, Home, End, Backspace)," \
              "a korábban beírt sorokat a felfelé nyíl hozza vissza, az F7 pedig" \
              "listát mutat róluk; Tab-kiegészítés nincs. A Ctrl+Z, majd az Enter" \
              "2, ha a parancssor hibás, vagy a MAPPA nem nyitható meg."; do
    screen | grep -qF -- "$line" || { fail "$what: the line \"$line\" is not shown as it is"; return; }
  done
  screen | grep -qF "Tab kiegészíti" && fail "$what: the terminal's Tab completion is promised"
  return 0
}

echo "-- --help in a console window"
start "$empty_dir" "$wine" "$build/pelvida.exe" --help
if ! wait_for "[exit 0]"; then
  fail "--help did not end with status 0"
else
  help_shown "--help"
fi

echo "-- --help and an unknown option in a window of code page 437"
windows_exe="Z:${build//\//\\}\\pelvida.exe"
start "$empty_dir" "$wine" cmd /c "chcp 437 >nul & $windows_exe --help"
if ! wait_for "[exit 0]"; then
  fail "--help through cmd did not end with status 0"
else
  help_shown "--help in code page 437"
fi
start "$empty_dir" "$wine" cmd /c "chcp 437 >nul & $windows_exe --bogus"
if ! wait_for "[exit 2]"; then
  fail "an unknown option through cmd did not end with status 2"
else
  screen | grep -qxF "Ismeretlen kapcsoló: „--bogus”." ||
    fail "the unknown option's line on standard error is not shown as it is"
  help_shown "the usage after an unknown option in code page 437"
fi

# In the folder without exports the run ends with the missing-file report.

echo "-- a report in a window of the program's own waits for Enter"
start "$empty_dir" "$wine" "$build/pelvida.exe"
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
start "$empty_dir" "$wine" cmd /c "$windows_exe"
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

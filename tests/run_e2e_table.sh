#!/usr/bin/env bash
# Runs one row of a table of end-to-end runs (a folder holding the file
# "table", see tests/e2e/end_of_input/table): makes the row into a case
# folder (fixture, input.txt, expected.txt, status, and the files of the
# folder beside the table that has the row's name) and runs it as
# run_e2e_case.sh runs a case. A row is
#   NAME | FIXTURE | CONSOLE SCRIPT | EXPECTED PIECES [| EXIT STATUS]
#   tests/run_e2e_table.sh BINARY TABLE_DIR ROW
#   tests/run_e2e_table.sh --rows TABLE_DIR             prints the row names
#   tests/run_e2e_table.sh --case TABLE_DIR ROW DEST    writes the row's case
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  printf '%s' "${s%"${s##*[![:space:]]}"}"
}

# Calls `$1 NAME FIXTURE SCRIPT EXPECTED STATUS` for every row of the table
# $2.
each_row() {
  local action=$1 table=$2/table name fixture script expected status
  [[ -f $table ]] || { echo "no table: $table" >&2; return 1; }
  while IFS='|' read -r name fixture script expected status || [[ -n $name ]]; do
    name=$(trim "$name")
    [[ -z $name || $name == '#'* ]] && continue
    "$action" "$name" "$(trim "$fixture")" "$(trim "$script")" "$(trim "$expected")" \
      "$(trim "$status")"
  done <"$table"
}

print_name() { printf '%s\n' "$1"; }

write_case() {
  [[ $1 == "$row" ]] || return 0
  found=1
  mkdir -p "$dest"
  if [[ -d $table_dir/$1 ]]; then cp -R "$table_dir/$1/." "$dest/"; fi
  if [[ -n $2 ]]; then printf '%s\n' "$2" >"$dest/fixture"; fi
  if [[ -n $5 ]]; then printf '%s\n' "$5" >"$dest/status"; fi
  printf '%b' "$3" >"$dest/input.txt"
  local piece
  : >"$dest/expected.txt"
  for piece in $4; do
    [[ -f $table_dir/$piece.txt ]] || { echo "$row: no piece $table_dir/$piece.txt" >&2; return 1; }
    cat "$table_dir/$piece.txt" >>"$dest/expected.txt"
  done
}

# write_row TABLE_DIR ROW DEST
write_row() {
  table_dir=$1 row=$2 dest=$3 found=0
  each_row write_case "$table_dir"
  [[ $found -eq 1 ]] || { echo "no row \"$row\" in $table_dir/table" >&2; return 1; }
}

case ${1:-} in
  --rows) each_row print_name "$2" ;;
  --case) write_row "$2" "$3" "$4" ;;
  *)
    binary=$1
    case_dir=$(mktemp -d)
    trap 'rm -rf "$case_dir"' EXIT
    write_row "$2" "$3" "$case_dir"
    bash "$here/run_e2e_case.sh" "$binary" "$case_dir"
    ;;
esac

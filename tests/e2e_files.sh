#!/usr/bin/env bash
# Puts the exports an end-to-end case stores into DEST/asc: first the shared
# fixture that the case's one-line file "fixture" names (NAME copies all of
# tests/fixtures/NAME/asc/, NAME/FILE only that export, so that the other one
# is missing; the NAME demo is the demo school, examples/demo), then the
# case's own asc/ files, which replace or add to the fixture's. A case with
# neither gets no asc folder.
#   tests/e2e_files.sh CASE_DIR DEST
set -euo pipefail
case_dir=$1
dest=$2
fixtures=$(cd "$(dirname "$0")" && pwd)/fixtures

if [[ -f $case_dir/fixture ]]; then
  name=$(head -n 1 "$case_dir/fixture")
  # The demo school is shared with the program's users: it stays where they
  # find it.
  if [[ ${name%%/*} == demo ]]; then fixtures=$(cd "$fixtures/../.." && pwd)/examples; fi
  if [[ $name == */* ]]; then
    source=$fixtures/${name%%/*}/asc/${name#*/}
  else
    source=$fixtures/$name/asc
  fi
  if [[ -z $name || ! -e $source ]]; then
    echo "$case_dir/fixture: no shared fixture \"$name\" in $fixtures" >&2
    exit 1
  fi
  mkdir -p "$dest/asc"
  if [[ -d $source ]]; then cp -R "$source/." "$dest/asc/"; else cp "$source" "$dest/asc/"; fi
fi
if [[ -d $case_dir/asc ]]; then
  mkdir -p "$dest/asc"
  cp -R "$case_dir/asc/." "$dest/asc/"
fi

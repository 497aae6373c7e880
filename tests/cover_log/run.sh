#!/usr/bin/env bash
# Checks one promise of the cover log with tests/cover_log/log_driver.cc, in
# a fresh temporary folder (a school's folder; the log goes into its
# "helyettesitesek"):
#   crash          saves killed at random moments (fixed seed) leave the day
#                  as it was or saved whole
#   disk-full      a disk that fills up during a save leaves the log as it was
#   concurrent     processes saving at once, on a log not made yet, all land
#   no-permission  a folder or a log that may not be written is reported and
#                  left as it was, and the log can still be read; run as the
#                  user nobody when the tests run as root (whom no permission
#                  stops)
# Exits 0 when the promise holds, 77 when the check cannot run here (ctest
# counts it as skipped), 1 when it does not hold.
#   tests/cover_log/run.sh DRIVER CHECK
set -euo pipefail
skip=77
driver=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
check=$2

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# Runs the driver as the unprivileged user, and compares what it says.
as_user=()
expect() {
  local expected=$1 expected_status=$2
  shift 2
  local said status=0
  said=$("${as_user[@]}" "$driver" "$@") || status=$?
  if [[ "$said" != "$expected" || "$status" != "$expected_status" ]]; then
    echo "$*: said \"$said\" (status $status), not \"$expected\" (status $expected_status)"
    exit 1
  fi
}

# Fails when the folder $1 holds anything but the files named after it.
holds_only() {
  local folder=$1
  shift
  local found
  found=$(ls -A "$folder" | paste -sd ' ')
  if [[ "$found" != "$*" ]]; then
    echo "$folder holds: $found"
    exit 1
  fi
}

case $check in
  crash) "$driver" crash helyettesitesek 200 20261215 ;;
  disk-full) "$driver" disk-full helyettesitesek ;;
  concurrent) "$driver" concurrent helyettesitesek 4 12 ;;
  no-permission)
    if [[ $(id -u) -eq 0 ]]; then
      as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
      if ! "${as_user[@]}" test -x "$driver" 2>/dev/null; then
        echo "cannot run $driver as an unprivileged user"
        exit "$skip"
      fi
    fi
    chmod 755 "$work"
    # A log in a folder that may not be written: its journal cannot be made.
    "$driver" save helyettesitesek 2026-12-14 >/dev/null
    chmod 666 helyettesitesek/naplo.sqlite
    chmod 555 helyettesitesek
    cp helyettesitesek/naplo.sqlite before.sqlite
    expect 'Nincs jogosultság a "helyettesitesek/naplo.sqlite" napló írásához.' 1 \
      save helyettesitesek 2026-12-15
    cmp -s before.sqlite helyettesitesek/naplo.sqlite || { echo "the log changed"; exit 1; }
    holds_only helyettesitesek naplo.sqlite
    expect 30 0 read helyettesitesek 2026-12-14
    # A log that may not be written, in a folder that may.
    chmod 755 helyettesitesek
    chmod 444 helyettesitesek/naplo.sqlite
    expect 'Nincs jogosultság a "helyettesitesek/naplo.sqlite" napló írásához.' 1 \
      save helyettesitesek 2026-12-15
    cmp -s before.sqlite helyettesitesek/naplo.sqlite || { echo "the log changed"; exit 1; }
    expect 30 0 read helyettesitesek 2026-12-14
    # No log yet, in a folder that may not be written.
    mkdir -m 555 ures
    expect 'Az "ures/naplo.sqlite" fájl nem írható: nincs írási jogosultság.' 1 \
      save ures 2026-12-15
    holds_only ures
    expect 0 0 read ures 2026-12-15
    # No folder yet, in a folder that may not be written.
    mkdir -m 555 zart
    expect 'A "zart/helyettesitesek" mappa nem hozható létre: nincs hozzá jogosultság.' 1 \
      save zart/helyettesitesek 2026-12-15
    holds_only zart
    ;;
  *)
    echo "unknown check: $check"
    exit 1
    ;;
esac

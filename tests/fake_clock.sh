#!/usr/bin/env bash
# Runs COMMAND with the local clock starting at TIME ("2026-12-15 10:05:00")
# and going on from there: libfaketime preloaded, the time in the environment
# (FAKETIME="@TIME"), which every process COMMAND starts inherits, a Windows
# program under Wine among them. Standard input, output and error are
# COMMAND's; the exit status is COMMAND's.
#   tests/fake_clock.sh TIME COMMAND [ARG...]
#
# Why not faketime(1): it keeps a semaphore and a shared-memory object named
# by its process id in /dev/shm (through which the processes under it share
# the moment the clock started) and removes them only when it ends normally;
# a process killed under it leaves them, and a later one given the same id
# stops at once ("sem_open: File exists"). Preloaded alone, the library makes
# such a pair itself, named by the id of the first process it is loaded into
# and handed on to that process's children in FAKETIME_SHARED, and it stops
# the same way on a shared-memory object left under that name. Debian 12's
# libfaketime (0.9.10) has no setting that turns the pair off; later ones
# take FAKETIME_DISABLE_SHM=1, given here as well. So COMMAND runs in a
# process whose id is known before it starts: whatever stands in /dev/shm
# under that id's names is removed first (no live process can own it: the
# id is COMMAND's), and whatever the library made there is removed once
# COMMAND has ended, however it ended. Nothing an earlier run left can
# matter, and no run leaves anything.
set -euo pipefail
usage="usage: tests/fake_clock.sh TIME COMMAND [ARG...]"
time=${1:?$usage}
shift
[[ $# -gt 0 ]] || { echo "$usage" >&2; exit 2; }

# As faketime(1) names it: the dynamic loader puts the system's library folder
# for $LIB, so a program of any word size finds its own build.
library='/usr/$LIB/faketime/libfaketime.so.1'
if ! compgen -G '/usr/lib*/faketime/libfaketime.so.1' >/dev/null &&
   ! compgen -G '/usr/lib/*/faketime/libfaketime.so.1' >/dev/null; then
  echo "libfaketime is not installed (scripts/setup.sh --test installs it)" >&2
  exit 1
fi

# The process COMMAND becomes is started in the background to learn its id
# first; it reads this script's standard input (not the /dev/null a
# background process gets).
exec 3<&0
(
  rm -f "/dev/shm/sem.faketime_sem_$BASHPID" "/dev/shm/faketime_shm_$BASHPID" 2>/dev/null || true
  exec env -u FAKETIME_SHARED LD_PRELOAD="$library${LD_PRELOAD:+:$LD_PRELOAD}" \
    FAKETIME="@$time" FAKETIME_DISABLE_SHM=1 "$@" <&3 3<&-
) &
command_pid=$!
exec 3<&-

# However this ends, COMMAND has ended before its id's objects are removed
# (a signal to this script alone is passed on; until it is waited for, its
# id is nobody else's).
waited=no
finish() {
  if [[ $waited == no ]]; then
    kill -TERM "$command_pid" 2>/dev/null || true
    wait "$command_pid" 2>/dev/null || true
  fi
  rm -f "/dev/shm/sem.faketime_sem_$command_pid" "/dev/shm/faketime_shm_$command_pid"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
status=0
wait "$command_pid" || status=$?
waited=yes
exit "$status"

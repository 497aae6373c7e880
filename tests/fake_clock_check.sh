#!/usr/bin/env bash
# That tests/fake_clock.sh sets the clock whatever earlier runs left in
# /dev/shm: a shared-memory object of faketime's naming is put in place for
# each of the next process ids (with no semaphore beside it, which stops both
# faketime(1) and a bare preload of its library: "File exists"), and a run
# whose command, and a child of the command, get such ids must still read
# the time given, and leave nothing of their own behind. Exits 0 when it
# holds, 1 when not, and 77 (skipped) when the command's process id fell
# outside the ids prepared (other processes took them all) or the system has
# no /dev/shm.
#   tests/fake_clock_check.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shm=/dev/shm
last_pid=/proc/sys/kernel/ns_last_pid
[[ -d $shm && -w $shm && -r $last_pid ]] || { echo "no /dev/shm or no $last_pid"; exit 77; }

# The stale objects, only where there was none, and removed again at the end.
made=()
trap 'rm -f "${made[@]}"' EXIT
window=500
first=$(($(<"$last_pid") + 1))
for ((pid = first; pid < first + window; ++pid)); do
  object=$shm/faketime_shm_$pid
  [[ -e $object || -e $shm/sem.faketime_sem_$pid ]] && continue
  : >"$object"
  made+=("$object")
done
made_for() { [[ " ${made[*]} " == *" $shm/faketime_shm_$1 "* ]]; }

# The command tells its process id and the time it reads, and so does a
# child of it.
out=$(bash "$here/fake_clock.sh" "2026-12-15 10:05:00" bash -c '
  echo "$$ $(date "+%Y-%m-%d %H:%M")"
  bash -c '\''echo "$$ $(date "+%Y-%m-%d %H:%M")"'\''
' </dev/null 2>&1) || { echo "the run failed (status $?): $out"; exit 1; }
read -r pid time <<<"${out%%$'\n'*}"
read -r child child_time <<<"${out#*$'\n'}"
if ! made_for "$pid" || ! made_for "$child"; then
  echo "processes $pid and $child: not both among the ids prepared from $first"
  exit 77
fi
status=0
for t in "$time" "$child_time"; do
  if [[ $t != "2026-12-15 10:05" ]]; then
    echo "the clock read $t, not 2026-12-15 10:05"
    status=1
  fi
done
for p in "$pid" "$child"; do
  if [[ -e $shm/sem.faketime_sem_$p || -s $shm/faketime_shm_$p ]]; then
    echo "a semaphore or shared memory of process $p was left in $shm"
    status=1
  fi
done
exit "$status"

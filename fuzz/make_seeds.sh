#!/usr/bin/env bash
# Writes the fuzz target's seed inputs into OUT_DIR (made if missing, its old
# seeds replaced). Each seed is one whole run: the main export, the separator
# line "@@@@", the afternoon export, the separator again, the console script
# (see fuzz_input.h). Seeds come from
#   - every end-to-end case under tests/e2e, and every row of a table of
#     cases there, with the exports it stores, its shared fixture included (a
#     missing export becomes the "missing file" marker; what a case's
#     setup.sh makes or changes is not done here);
#   - the demo school, with console scripts that touch every menu choice;
#   - a tiny school written below, small enough for fast mutation;
#   - decoys before a refused character reference (see the end).
#   fuzz/make_seeds.sh OUT_DIR
set -euo pipefail
out=${1:?usage: fuzz/make_seeds.sh OUT_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
rm -f "$out"/seed-*

sep=$'\n@@@@\n'
missing='@@missing@@'

# seed NAME MAIN_FILE AFTERNOON_FILE SCRIPT_FILE: a file name of "-" stands
# for a missing file (for the script: an empty one).
seed() {
  local name=$1 main=$2 afternoon=$3 script=$4
  {
    if [[ $main == - ]]; then printf '%s' "$missing"; else cat "$main"; fi
    printf '%s' "$sep"
    if [[ $afternoon == - ]]; then printf '%s' "$missing"; else cat "$afternoon"; fi
    printf '%s' "$sep"
    if [[ $script != - ]]; then cat "$script"; fi
  } >"$out/seed-$name"
}

scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

# seed_case NAME CASE_DIR: one end-to-end case, as stored.
seed_case() {
  local name=$1 case_dir=$2 files=$scripts/$1 main=- afternoon=- script=-
  mkdir -p "$files"
  bash "$root/tests/e2e_files.sh" "$case_dir" "$files"
  [[ -f $files/asc/asc.xml ]] && main=$files/asc/asc.xml
  [[ -f $files/asc/asc_du.xml ]] && afternoon=$files/asc/asc_du.xml
  [[ -f $case_dir/input.txt ]] && script=$case_dir/input.txt
  seed "$name" "$main" "$afternoon" "$script"
}

for case_dir in "$root"/tests/e2e/*/; do
  [[ -d $case_dir ]] || continue
  name=$(basename "$case_dir")
  if [[ -f $case_dir/table ]]; then
    for row in $(bash "$root/tests/run_e2e_table.sh" --rows "$case_dir"); do
      bash "$root/tests/run_e2e_table.sh" --case "$case_dir" "$row" "$scripts/row-$name-$row"
      seed_case "e2e-$name-$row" "$scripts/row-$name-$row"
    done
  else
    seed_case "e2e-$name" "$case_dir"
  fi
done

# Console scripts over the demo school: every menu choice, good and bad
# answers, odd letter case, and the end of input in the middle of a choice.
printf '%s\n' 1 nag 1 més 1 xxx 2 k5 2 H8 2 '' 3 sz4 3 cs7 3 p0 \
  4 'nag kov far' 4 'NAG nag' 4 'nag  kov' 4 'zzz' 5 K5 5 sZ4 5 kk5 6 P7 6 h1 \
  7 01 ' 1' '' 0 >"$scripts/demo-all"
printf '%s\n' 4 'anb bkr csz dlm józ fek hor kis nag sza' 3 p7 1 tót 0 >"$scripts/demo-common"
printf '%s' $'2\r\nK5\r\n1\r\nVAR\r\n6\r\nCs7' >"$scripts/demo-crlf-no-0"
demo=$root/examples/demo/asc
for s in "$scripts"/demo-*; do
  seed "$(basename "$s")" "$demo/asc.xml" "$demo/asc_du.xml" "$s"
done
seed demo-no-afternoon "$demo/asc.xml" - "$scripts/demo-all"

# A tiny school: both layouts of a card's day, several teachers on one lesson,
# several rooms on one card, repeated ids, afternoon rooms shared by name.
cat >"$scripts/tiny.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<timetable>
<subjects><subject id="S1" name="Matek" short="mat"/><subject id="S2" name="Töri" short="tör"/></subjects>
<classes><class id="C1" name="9.A"/></classes>
<groups><group id="G1" name="Egész osztály" classid="C1"/><group id="G2" name="fiúk" classid="C1"/></groups>
<teachers><teacher id="T1" short="ABC"/><teacher id="T2" short="Xyz"/><teacher id="T3" short="ÁRP"/></teachers>
<classrooms><classroom id="R1" short="101" name="Egy"/><classroom id="R2" short="díszt" name="Díszterem"/><classroom id="R3" short="U" name="Udvar"/></classrooms>
<lessons><lesson id="L1" teacherids="T1,T3" subjectid="S1" groupids="G1,G2"/><lesson id="L2" teacherids="T2" subjectid="S2" groupids="G2"/></lessons>
<cards><card lessonid="L1" days="01000" period="5" classroomids="R1"/><card lessonid="L2" day="3" period="7" classroomids="R1,R2"/><card lessonid="L2" days="0000001" period="9"/></cards>
</timetable>
XML
cat >"$scripts/tiny_du.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<timetable>
<teachers><teacher id="D1" short="ABC"/></teachers>
<subjects><subject id="S1" name="Szakkör" short="szk"/></subjects>
<classes><class id="K1" short="9.A"/></classes>
<classrooms><classroom id="Q1" short="101" name="Egy"/></classrooms>
<lessons><lesson id="L1" teacherids="D1" subjectid="S1" classids="K1"/></lessons>
<cards><card lessonid="L1" days="00010" period="1" classroomids="Q1"/><card lessonid="L1" day="1" period="2" classroomids="Q1"/></cards>
</timetable>
XML
printf '%s\n' 1 abc 1 xyz 2 k5 3 cs7 4 'abc xyz árp' 4 abc 5 k5 6 cs7 0 >"$scripts/tiny-all"
seed tiny-all "$scripts/tiny.xml" "$scripts/tiny_du.xml" "$scripts/tiny-all"
seed tiny-missing-main - "$scripts/tiny_du.xml" "$scripts/tiny-all"
seed tiny-eof "$scripts/tiny.xml" "$scripts/tiny_du.xml" -

# Decoys before a reference to an escape character: an opener of a comment,
# CDATA section or processing instruction that is itself only text of
# another one. The program refuses the reference; were one let through, the
# check of the tables' texts would stop the run.
decoy() {
  local name=$1 before_root=$2 in_root=$3
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' "$before_root" '<timetable>' \
    "$in_root" '<teachers><teacher id="t1" short="A&#x1B;]0;pwned&#7;"/></teachers>' \
    '</timetable>' >"$scripts/decoy-$name.xml"
  seed "decoy-$name" "$scripts/decoy-$name.xml" "$scripts/tiny_du.xml" "$scripts/tiny-all"
}
decoy pi-in-comment '' '<!-- exported by <?php tool -->'
decoy pi-in-cdata '' '<note><![CDATA[<?]]></note>'
decoy comment-in-cdata '' '<note><![CDATA[<!--]]></note>'
decoy pi-in-doctype '<!DOCTYPE timetable [<!ENTITY e "<?">]>' ''

echo "$(ls "$out" | grep -c '^seed-') seed inputs in $out"

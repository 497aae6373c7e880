#!/usr/bin/env bash
# Writes the fuzz target's seed inputs into OUT_DIR (made if missing, its old
# seeds replaced). Each seed is one whole run: the main export, the separator
# line "@@@@", the afternoon export, the separator again, the console script,
# and, when the run has one, the separator and the settings file
# asc/kivetelek.txt (see fuzz_input.h). Seeds come from
#   - every end-to-end case under tests/e2e, and every row of a table of
#     cases there, with the exports and the settings file it stores, its
#     shared fixture included (a missing export becomes the "missing file"
#     marker; what a case's setup.sh makes or changes is not done here);
#   - the demo school, with console scripts that touch every menu choice
#     (the cover record's, 8 and 9, saving and counting days);
#   - a tiny school written below, small enough for fast mutation;
#   - settings files written below, valid and broken, over the tiny school
#     and the demo school.
#   - decoys before a refused character reference (see the end).
# Ends by naming the seeds that hold a settings file.
#   fuzz/make_seeds.sh OUT_DIR
set -euo pipefail
out=${1:?usage: fuzz/make_seeds.sh OUT_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
rm -f "$out"/seed-*

sep=$'\n@@@@\n'
missing='@@missing@@'

# seed NAME MAIN_FILE AFTERNOON_FILE SCRIPT_FILE [SETTINGS_FILE]: a file name
# of "-" stands for a missing file (for the script: an empty one); without
# SETTINGS_FILE, or with "-", the run has no asc/kivetelek.txt.
settings_seeds=()
seed() {
  local name=$1 main=$2 afternoon=$3 script=$4 settings=${5:--}
  {
    if [[ $main == - ]]; then printf '%s' "$missing"; else cat "$main"; fi
    printf '%s' "$sep"
    if [[ $afternoon == - ]]; then printf '%s' "$missing"; else cat "$afternoon"; fi
    printf '%s' "$sep"
    if [[ $script != - ]]; then cat "$script"; fi
    if [[ $settings != - ]]; then
      printf '%s' "$sep"
      cat "$settings"
    fi
  } >"$out/seed-$name"
  if [[ $settings != - ]]; then settings_seeds+=("seed-$name"); fi
}

scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

# seed_case NAME CASE_DIR: one end-to-end case, as stored.
seed_case() {
  local name=$1 case_dir=$2 files=$scripts/$1 main=- afternoon=- script=- settings=-
  mkdir -p "$files"
  bash "$root/tests/e2e_files.sh" "$case_dir" "$files"
  [[ -f $files/asc/asc.xml ]] && main=$files/asc/asc.xml
  [[ -f $files/asc/asc_du.xml ]] && afternoon=$files/asc/asc_du.xml
  [[ -f $case_dir/input.txt ]] && script=$case_dir/input.txt
  [[ -f $files/asc/kivetelek.txt ]] && settings=$files/asc/kivetelek.txt
  seed "$name" "$main" "$afternoon" "$script" "$settings"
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
# Covering absent colleagues: one, several (a repeat among them), an unknown
# code, every kind of day answer, and the end of input at the day prompt.
printf '%s\n' 7 nag h 7 'nag kov nag' MA 7 'kov zzz' 7 far holnap 7 far sZ 7 far x 7 tót \
  >"$scripts/demo-cover"
printf '%s' $'2\r\nK5\r\n1\r\nVAR\r\n6\r\nCs7' >"$scripts/demo-crlf-no-0"
# The cover record (each input has a record folder of its own, empty at the
# start): a day saved, the month counted, the same day started again with
# more colleagues away and changed lines, saved again and counted again.
printf '%s\n' 8 ma nag '' 9 '' 8 ma i 'kov far' '1 elmarad' '2 nag' '' 9 2026-12 0 \
  >"$scripts/demo-record"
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

# Settings files (asc/kivetelek.txt), each a run of the tiny school through
# every menu choice: valid ones, which change what the free-teacher and
# free-room answers leave out and name, and broken ones, each reported with
# its line; and the markers for a file that is missing or cannot be read.
settings=$scripts/settings
mkdir -p "$settings"
printf '# Akiket és amiket a keresések kihagynak\ntanárok = ABC, ÁRP\ntermek = díszt, 101\n' \
  >"$settings/valid-both-lists"
printf 'tanárok = Xyz\n' >"$settings/valid-teachers-only"
printf '\xEF\xBB\xBFtermek = U\r\n# megjegyzés\r\n\r\n' >"$settings/valid-rooms-bom-crlf"
printf 'tanárok =\ntermek =   \n' >"$settings/valid-nobody-left-out"
: >"$settings/valid-empty-file"
printf '  \ttanárok\t=  abc ,\t, Xyz, Xyz ,\n\n   # x = y\ntermek=Kis\tterem, A=B, \xC2\xA0' \
  >"$settings/valid-spaces-tabs-no-line-end"
printf 'tanárok ABC\n' >"$settings/broken-no-equals-sign"
printf '= ABC\n' >"$settings/broken-no-key"
printf 'tanárok = ABC\nszobák = 101\n' >"$settings/broken-unknown-key"
printf 'termek = U\r\ntermek = 101\r\n' >"$settings/broken-repeated-key"
printf 'termek = d\xEDszt\n' >"$settings/broken-windows-1250"
printf '\xFF\xFEt\0=\0' >"$settings/broken-utf-16"
printf 'tanárok = ABC, A\033]0;pwned\007\n' >"$settings/broken-esc-title"
printf '# \033[2J\n' >"$settings/broken-esc-in-comment"
printf 'tanárok = A\xC2\x9B31m\n' >"$settings/broken-c1-csi"
printf 'tanárok = A\rB\n' >"$settings/broken-lone-cr"
printf 'termek = a\0b\n' >"$settings/broken-nul"
printf 'termek = Tor\177\n' >"$settings/broken-del"
printf '%s' "$missing" >"$settings/marker-missing"
printf '%s' '@@unreadable@@' >"$settings/marker-unreadable"
for file in "$settings"/*; do
  seed "kivetelek-$(basename "$file")" "$scripts/tiny.xml" "$scripts/tiny_du.xml" \
    "$scripts/tiny-all" "$file"
done
# Over the demo school: some of its own teachers and rooms left out.
printf 'tanárok = NAG, KOV, FAR\ntermek = 101, díszt\n' >"$scripts/demo-settings"
seed demo-all-kivetelek "$demo/asc.xml" "$demo/asc_du.xml" "$scripts/demo-all" \
  "$scripts/demo-settings"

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
echo "${#settings_seeds[@]} of them with a settings file (asc/kivetelek.txt):"
printf '  %s\n' "${settings_seeds[@]}"

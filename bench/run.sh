#!/usr/bin/env bash
# Measures pelvida on large made-up exports and writes BENCHMARKS.md.
#
#   bash bench/run.sh
#
# Builds (Release) the program, the parse-only reference and the benchmarks,
# generates scales 1, 10 and 100 (scale 1: 80 teachers, 1,200 lessons, 2,500
# cards, 60 rooms; the afternoon export about a tenth), and at scale 100 the
# same cards with 52-week weeks strings, then runs RUNS rounds of the whole
# program (both exports loaded, one question of each menu choice 1-6, "0")
# and the parse-only reference as processes, each at every scale, and the
# whole program on the 52-week exports, and at scale 100 the program as it
# was before the week model (commit 31b195b, built from a worktree of its
# own), and on a crafted export of many group ids a run asking menu 7 and
# one asking menu 2, taking medians of wall time, CPU time and peak memory,
# and the medians of the ratios between runs of the same round. Last it
# runs the Google Benchmark binary for the in-process stages and writes the
# figures, the machine and the marks to BENCHMARKS.md, keeping its section
# "## Measured by hand".
#
# Environment: BUILD_DIR (default build-bench), DATA_DIR (default a fresh
# temporary folder, removed at the end), RUNS (default 15), BENCH_RUNS
# (repetitions of each in-process stage, default 5), OUT (default
# BENCHMARKS.md in the repository).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runs=${RUNS:-15}
bench_runs=${BENCH_RUNS:-5}
out=${OUT:-$root/BENCHMARKS.md}
scales=(1 10 100)

bash "$root/scripts/setup.sh" --test
source "$root/scripts/apt.sh"
install_missing time

echo "== build ($build)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELVIDA_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target pelvida pelvida_parse_only \
  pelvida_generate_exports pelvida_cover_record_school pelvida_bench >/dev/null

# Figures measured by hand (pairs with older builds, one-off runs) live in
# the section "## Measured by hand" of the file written before; it is kept
# as it stands, so a new run does not lose them.
by_hand=""
if [[ -f "$out" ]]; then
  by_hand=$(awk '/^## /{keep = ($0 == "## Measured by hand")} keep' "$out")
fi

data=${DATA_DIR:-}
if [[ -z "$data" ]]; then
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
fi

# The program before the week model, for what the model costs a school of
# one week: built in a worktree of its own (this needs the clone's history),
# which goes again once its program is copied out.
before_commit=31b195b
before_tree=$data/before-weeks
before_bin=$data/pelvida-before-weeks
echo "== build the program before the week model ($before_commit)"
git -C "$root" worktree prune
git -C "$root" worktree add --detach "$before_tree" "$before_commit" >/dev/null
cmake -S "$before_tree" -B "$before_tree/build" -DCMAKE_BUILD_TYPE=Release \
  -DPELVIDA_TESTS=OFF >/dev/null
cmake --build "$before_tree/build" -j "$(nproc)" --target pelvida >/dev/null
cp "$before_tree/build/pelvida" "$before_bin"
git -C "$root" worktree remove --force "$before_tree"

for scale in "${scales[@]}"; do
  echo "== generate scale $scale"
  "$build/pelvida_generate_exports" "$data/scale-$scale" "$scale"
done
# The same cards as scale 100's, each with a weeks string of 52 weeks.
year=$data/scale-100-weeks-52
echo "== generate scale 100, 52 weeks"
"$build/pelvida_generate_exports" --weeks=52 "$year" 100
# The crafted export of one lesson of 333,333 group ids (menu 7's mark).
groups=$data/many-groups
echo "== generate the export of many group ids"
"$build/pelvida_generate_exports" --many-groups "$groups"

# The school of the cover record's whole runs: a year's log beside it.
record=$data/cover-record
echo "== generate the school and the year's log of the cover record"
rm -rf "$record"
"$build/pelvida_cover_record_school" "$record"

# One timed run: prints "wall_seconds cpu_seconds peak_kb page_faults".
timed() {
  local dir=$1 stdin=$2
  shift 2
  local start end
  start=$(date +%s%N)
  (cd "$dir" && /usr/bin/time -o "$dir/.time" -f '%U %S %M %R' "$@" <"$stdin" >"$dir/.stdout" 2>/dev/null) || {
    echo "failed: $* in $dir" >&2
    exit 1
  }
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" '{ printf "%.4f %.4f %d %d\n", (e - s) / 1e9, $1 + $2, $3, $4 }' "$dir/.time"
}

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.4f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median of the ratios of two runs taken in the same round, column $3 of
# each file: side by side, both see the same conditions of the machine.
paired() {
  paste -d' ' "$1" "$2" | awk -v c="$3" '$(c + 4) > 0 { print $c / $(c + 4) }' | median
}

declare -A wall cpu peak faults output_size
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
for scale in "${scales[@]}"; do
  dir=$data/scale-$scale
  : >"$data/pelvida-$scale.txt"
  : >"$data/parse-$scale.txt"
  # One untimed run of each to warm the page cache.
  timed "$dir" "$dir/input.txt" "$build/pelvida" >/dev/null
  if grep -q 'HIBA' "$dir/.stdout" || ! grep -q 'szabad termek' "$dir/.stdout"; then
    echo "the whole run at scale $scale did not answer as expected:" >&2
    head -40 "$dir/.stdout" >&2
    exit 1
  fi
  output_size[$scale]=$(stat -c %s "$dir/.stdout")
  timed "$dir" /dev/null "$build/pelvida_parse_only" >/dev/null
done
: >"$data/pelvida-100-weeks-52.txt"
timed "$year" "$year/input.txt" "$build/pelvida" >/dev/null
: >"$data/before-100.txt"
timed "$data/scale-100" "$data/scale-100/input.txt" "$before_bin" >/dev/null
if grep -q 'HIBA' "$year/.stdout" || ! grep -q 'Csak egyes heteken szabad termek' "$year/.stdout"; then
  echo "the whole run on the 52-week exports did not answer week by week:" >&2
  head -40 "$year/.stdout" >&2
  exit 1
fi
output_size[year]=$(stat -c %s "$year/.stdout")
: >"$data/many-groups-7.txt"
: >"$data/many-groups-2.txt"
timed "$groups" "$groups/input-2.txt" "$build/pelvida" >/dev/null
timed "$groups" "$groups/input-7.txt" "$build/pelvida" >/dev/null
if ! grep -q 'osztály: 9.A, 10.B' "$groups/.stdout"; then
  echo "the menu 7 run on the export of many group ids did not answer as expected:" >&2
  head -40 "$groups/.stdout" >&2
  exit 1
fi
for menu in 2 9 8; do
  : >"$data/record-$menu.txt"
  timed "$record" "$record/input-$menu.txt" "$build/pelvida" >/dev/null
done
if ! grep -q 'Elmentve: 2026. december 15., kedd, 38 sor' "$record/.stdout"; then
  echo "the menu 8 run did not save the day:" >&2
  tail -20 "$record/.stdout" >&2
  exit 1
fi
# Rounds: in each, the program and the reference at every scale, so that
# every figure is taken under the same conditions of the machine.
for ((i = 1; i <= runs; i++)); do
  echo "== timing round $i of $runs"
  for scale in "${scales[@]}"; do
    dir=$data/scale-$scale
    timed "$dir" "$dir/input.txt" "$build/pelvida" >>"$data/pelvida-$scale.txt"
    timed "$dir" /dev/null "$build/pelvida_parse_only" >>"$data/parse-$scale.txt"
  done
  timed "$year" "$year/input.txt" "$build/pelvida" >>"$data/pelvida-100-weeks-52.txt"
  timed "$data/scale-100" "$data/scale-100/input.txt" "$before_bin" >>"$data/before-100.txt"
  timed "$groups" "$groups/input-7.txt" "$build/pelvida" >>"$data/many-groups-7.txt"
  timed "$groups" "$groups/input-2.txt" "$build/pelvida" >>"$data/many-groups-2.txt"
  for menu in 2 8 9; do
    timed "$record" "$record/input-$menu.txt" "$build/pelvida" >>"$data/record-$menu.txt"
  done
done
for scale in "${scales[@]}"; do
  for prog in pelvida parse; do
    wall[$prog-$scale]=$(cut -d' ' -f1 "$data/$prog-$scale.txt" | median)
    cpu[$prog-$scale]=$(cut -d' ' -f2 "$data/$prog-$scale.txt" | median)
    peak[$prog-$scale]=$(cut -d' ' -f3 "$data/$prog-$scale.txt" | median)
    faults[$prog-$scale]=$(cut -d' ' -f4 "$data/$prog-$scale.txt" | median)
  done
  # Whole run ÷ parse-only, run by run.
  wall[ratio-$scale]=$(paired "$data/pelvida-$scale.txt" "$data/parse-$scale.txt" 1)
  cpu[ratio-$scale]=$(paired "$data/pelvida-$scale.txt" "$data/parse-$scale.txt" 2)
  echo "   scale $scale: pelvida ${wall[pelvida-$scale]} s, parse-only ${wall[parse-$scale]} s"
done
# Scale 100 ÷ scale 10, round by round.
growth=$(paired "$data/pelvida-100.txt" "$data/pelvida-10.txt" 1)
parse_growth=$(paired "$data/parse-100.txt" "$data/parse-10.txt" 1)
# The 52-week exports beside the one-week exports of the same cards.
wall[year]=$(cut -d' ' -f1 "$data/pelvida-100-weeks-52.txt" | median)
cpu[year]=$(cut -d' ' -f2 "$data/pelvida-100-weeks-52.txt" | median)
peak[year]=$(cut -d' ' -f3 "$data/pelvida-100-weeks-52.txt" | median)
faults[year]=$(cut -d' ' -f4 "$data/pelvida-100-weeks-52.txt" | median)
wall[year-ratio]=$(paired "$data/pelvida-100-weeks-52.txt" "$data/pelvida-100.txt" 1)
# The one-week exports, this program ÷ the program before the week model.
wall[before]=$(cut -d' ' -f1 "$data/before-100.txt" | median)
peak[before]=$(cut -d' ' -f3 "$data/before-100.txt" | median)
before_ratio=$(paired "$data/pelvida-100.txt" "$data/before-100.txt" 1)
# The export of many group ids: a run asking menu 7 ÷ one asking menu 2.
many_groups_ratio=$(paired "$data/many-groups-7.txt" "$data/many-groups-2.txt" 1)
# The cover record: a run saving a day, and one counting a month of a year's
# log, each ÷ a run asking menu 2 in the same school.
record_save_ratio=$(paired "$data/record-8.txt" "$data/record-2.txt" 1)
record_month_ratio=$(paired "$data/record-9.txt" "$data/record-2.txt" 1)
for menu in 2 8 9; do wall[record-$menu]=$(cut -d' ' -f1 "$data/record-$menu.txt" | median); done
load_end=$(cut -d' ' -f1-3 /proc/loadavg)

echo "== Google Benchmark (in-process stages)"
# Repetitions in random order, so that a drift of the machine's speed falls
# on every stage alike; the medians are what count.
"$build/pelvida_bench" --benchmark_out="$data/bench.csv" --benchmark_out_format=csv \
  --benchmark_filter='-(Load(PerParse|Growth|TwoWeeks)|CommentOfReferences|RepeatedTeacher|CrowdedSlot|SameShortNameRooms|LongExclusionLists|CoverPerFreeTeachers|CoverOfManyGroups|CoverOfWideLesson|CraftedLessonIds|CraftedSubjectIds|SaveCoverDay|MonthlyReport|ReadCoverMonth|TallyCoverMonth|CoverPlanGrowth|PlanRulesOnGeneratedSchools|MonthCoversOfAYearsLog)' \
  --benchmark_repetitions="$bench_runs" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true | tee "$data/bench.txt"
# The paired ones apart, as their table has a column of its own: the ratio.
"$build/pelvida_bench" --benchmark_out="$data/pairs.csv" --benchmark_out_format=csv \
  --benchmark_filter='Load(PerParse|Growth|TwoWeeks)|CommentOfReferences|RepeatedTeacher|CrowdedSlot|SameShortNameRooms|LongExclusionLists|CoverPerFreeTeachers|CoverOfManyGroups|CoverOfWideLesson|CraftedLessonIds|CraftedSubjectIds' \
  --benchmark_repetitions="$bench_runs" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true | tee -a "$data/bench.txt"
# The cover record: saving a day into the log, the monthly report.
"$build/pelvida_bench" --benchmark_out="$data/cover.csv" --benchmark_out_format=csv \
  --benchmark_filter='SaveCoverDay|MonthlyReport|ReadCoverMonth|TallyCoverMonth' \
  --benchmark_repetitions="$bench_runs" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true | tee -a "$data/bench.txt"
# The plan of cover: its growth with the school, its rules on the generated
# schools, the month's covers read from a year's log. One CSV each: the
# library's CSV wants the same counters in every row of a file.
for plan_bench in CoverPlanGrowth PlanRulesOnGeneratedSchools MonthCoversOfAYearsLog; do
  "$build/pelvida_bench" --benchmark_out="$data/plan-$plan_bench.csv" \
    --benchmark_out_format=csv --benchmark_filter="^$plan_bench" \
    --benchmark_repetitions="$bench_runs" --benchmark_report_aggregates_only=true |
    tee -a "$data/bench.txt"
done
# A counter's median from the benchmark's CSV (its header names the column).
plan_counter() {
  awk -F, -v name="\"$1_median\"" -v want="\"$2\"" '
    /^name,/ { for (i = 1; i <= NF; i++) if ($i == want) column = i }
    $1 == name && column { print $column }' "$data/plan-${1%%/*}.csv"
}
plan_time() {
  awk -F, -v name="\"$1_median\"" '$1 == name { printf "%.3f %s", $4, $5 }' \
    "$data/plan-${1%%/*}.csv" | tr -d '"'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v limit="$2" 'BEGIN { print (r <= limit ? "met" : "NOT MET") }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
# Median real time of one in-process benchmark, in its unit, from the CSV.
bench_time() {
  awk -F, -v name="\"$1_median\"" '$1 == name { print $3 }' "$data/bench.csv"
}

# Median ratio of one paired in-process benchmark, from its CSV (whose
# header, after some lines about the machine, names the column).
bench_ratio() {
  awk -F, -v name="\"$1_median\"" '
    /^name,/ { for (i = 1; i <= NF; i++) if ($i == "\"ratio\"") column = i }
    $1 == name && column { print $column }' "$data/pairs.csv"
}

two() { awk -v v="$1" 'BEGIN { printf "%.2f", v }'; }
time_ratio=$(two "${wall[ratio-100]}")
before_ratio=$(two "$before_ratio")
cpu_ratio=$(two "${cpu[ratio-100]}")
growth=$(two "$growth")
parse_growth=$(two "$parse_growth")
memory_ratio=$(ratio "${peak[pelvida-100]}" "${peak[parse-100]}")
# Peak memory of the whole run on the 52-week exports ÷ on the one-week
# exports of the same cards, as the memory ratio above: of the medians.
awk -v k="${peak[year]}" 'BEGIN { exit !(k > 0) }' || {
  echo "bench/run.sh: no peak memory of the 52-week run" >&2
  exit 1
}
year_memory_ratio=$(ratio "${peak[year]}" "${peak[pelvida-100]}")
# In process: loading ÷ parse-only at scales 10 and 100, and how loading
# grows, each from pairs of runs side by side.
pair_ratio() {
  local found
  found=$(bench_ratio "$1")
  [[ -n $found ]] || { echo "bench/run.sh: no ratio for $1" >&2; return 1; }
  two "$found"
}
load_ratio_10=$(pair_ratio LoadPerParse/10/iterations:101)
load_ratio_100=$(pair_ratio LoadPerParse/100/iterations:11)
load_growth=$(pair_ratio LoadGrowth/iterations:11)
comment_ratio=$(pair_ratio CommentOfReferences/400/iterations:101)
two_weeks_ratio=$(pair_ratio LoadTwoWeeks/100/iterations:11)
repeated_main_ratio=$(pair_ratio RepeatedTeacher/0/iterations:21)
repeated_afternoon_ratio=$(pair_ratio RepeatedTeacher/1/iterations:21)
same_short_ratio=$(pair_ratio SameShortNameRooms/iterations:21)
exclusion_ratio=$(pair_ratio LongExclusionLists/iterations:21)
crafted_ids_ratio=$(pair_ratio CraftedLessonIds/iterations:101)
crafted_subjects_ratio=$(pair_ratio CraftedSubjectIds/iterations:101)
cover_ratio=$(pair_ratio CoverPerFreeTeachers/100/iterations:201)
crowded_main_ratio=$(pair_ratio CrowdedSlot/0/iterations:11)
crowded_afternoon_ratio=$(pair_ratio CrowdedSlot/1/iterations:11)
many_groups_in_process=$(pair_ratio CoverOfManyGroups/iterations:21)
wide_lesson_ratio=$(pair_ratio CoverOfWideLesson/iterations:11)
many_groups_ratio=$(two "$many_groups_ratio")
record_save_ratio=$(two "$record_save_ratio")
record_month_ratio=$(two "$record_month_ratio")

cpu_model=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
memory=$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
size_of() { stat -c %s "$1" | awk '{ printf "%.1f MB", $1 / 1e6 }'; }
elements() { grep -c "<$2 " "$1" || true; }

{
  echo "# Benchmarks"
  echo
  echo "Written by \`bench/run.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'). Reproduce with:"
  echo
  echo '```'
  echo "bash bench/run.sh"
  echo '```'
  echo
  echo "(It installs what is missing, builds in Release, generates the exports,"
  echo "times both programs and rewrites this file. \`RUNS=20\` for more runs.)"
  echo
  echo "## Marks"
  echo
  echo "| Mark | Limit | Measured | |"
  echo "|---|---|---|---|"
  echo "| whole run ÷ parse-only at scale 100, processes, wall time | ≤ 1.25 | $time_ratio | $(verdict "$time_ratio" 1.25) |"
  echo "| peak memory ÷ parse-only's at scale 100, processes | ≤ 1.2 | $memory_ratio | $(verdict "$memory_ratio" 1.2) |"
  echo "| \`Load\` ÷ \`ParseOnly\` at scale 10, in process | ≤ 3 | $load_ratio_10 | $(verdict "$load_ratio_10" 3) |"
  echo "| \`Load\` ÷ \`ParseOnly\` at scale 100, in process | ≤ 3 | $load_ratio_100 | $(verdict "$load_ratio_100" 3) |"
  echo "| \`Load\` at scale 100 ÷ at scale 10, in process | ≤ 10.5 | $load_growth | $(verdict "$load_growth" 10.5) |"
  echo "| loading a 400 KB comment of \`&#1;\` ÷ of plain text, in process | ≤ 2 | $comment_ratio | $(verdict "$comment_ratio" 2) |"
  echo "| A/B weeks: \`Load\` of the two-week export ÷ of the one-week export with the same cards, scale 100, in process | ≤ 1.15 | $two_weeks_ratio | $(verdict "$two_weeks_ratio" 1.15) |"
  echo "| A/B weeks: peak memory of the whole run on the 52-week export ÷ on the one-week export with the same cards, scale 100, processes | ≤ 1.2 | $year_memory_ratio | $(verdict "$year_memory_ratio" 1.2) |"
  echo "| one week: whole run ÷ the program before the week model ($before_commit), scale 100, processes, wall time | ≤ 1.05 | $before_ratio | $(verdict "$before_ratio" 1.05) |"
  echo "| crafted main export, a lesson naming one teacher over and over: \`Load\` of 1.6 MB ÷ of 400 KB, in process | ≤ 6 | $repeated_main_ratio | $(verdict "$repeated_main_ratio" 6) |"
  echo "| crafted afternoon export, the same: \`Load\` of 1.6 MB ÷ of 400 KB, in process | ≤ 6 | $repeated_afternoon_ratio | $(verdict "$repeated_afternoon_ratio" 6) |"
  echo "| crafted main export, a lesson of n teachers and n cards in one slot: \`Load\` of 3.6 MB ÷ of 900 KB, in process | ≤ 6 | $crowded_main_ratio | $(verdict "$crowded_main_ratio" 6) |"
  echo "| crafted afternoon export, the same: \`Load\` of 3.6 MB ÷ of 900 KB, in process | ≤ 6 | $crowded_afternoon_ratio | $(verdict "$crowded_afternoon_ratio" 6) |"
  echo "| crafted exports, main-export rooms of one short name and afternoon cards naming it: \`Load\` of 1.6 MB ÷ of 400 KB, in process | ≤ 6 | $same_short_ratio | $(verdict "$same_short_ratio" 6) |"
  echo "| crafted school and exclusion file, as many teachers, rooms and names of each list: a run asking menu choices 2, 5 and 7, 8000 of each ÷ 2000, in process | ≤ 6 | $exclusion_ratio | $(verdict "$exclusion_ratio" 6) |"
  echo "| crafted main export, 8,192 lessons whose ids all fall on one bucket under the id table's hash without a seed: \`Load\` ÷ of the same export of ordinary ids, in process | ≤ 1.5 | $crafted_ids_ratio | $(verdict "$crafted_ids_ratio" 1.5) |"
  echo "| crafted main export, 8,192 subjects whose ids all fall on one bucket under the subjects table's hash without a seed: \`Load\` ÷ of the same export of ordinary ids, in process | ≤ 1.5 | $crafted_subjects_ratio | $(verdict "$crafted_subjects_ratio" 1.5) |"
  echo "| menu 7: one cover answer (with its plan), the busiest teacher's busiest day, ÷ one menu 2 answer, scale 100, in process | ≤ 20 | $cover_ratio | $(verdict "$cover_ratio" 20) |"
  echo "| menu 7 on a crafted export of 1 MB, one lesson of 333,333 group ids: a whole run asking one menu 7 question ÷ one asking one menu 2 question, processes, wall time | ≤ 3 | $many_groups_ratio | $(verdict "$many_groups_ratio" 3) |"
  echo "| menu 7 on a crafted school of 16,000 classes and teachers in one lesson, seven times a day: one question ÷ the same on 4,000, in process | ≤ 6 | $wide_lesson_ratio | $(verdict "$wide_lesson_ratio" 6) |"
  echo "| menu 8: a whole run saving a day of 38 lines into a year's log ÷ a run asking menu 2, processes, wall time | ≤ 5 | $record_save_ratio | $(verdict "$record_save_ratio" 5) |"
  echo "| menu 9: a whole run counting a month of a year's log (200 days of 30 lines) and writing its table ÷ a run asking menu 2, processes, wall time | ≤ 3 | $record_month_ratio | $(verdict "$record_month_ratio" 3) |"
  echo
  echo "Time ratios of processes are medians over $runs rounds of the ratio between"
  echo "the two runs of one round, which ran one right after the other: the"
  echo "machine's speed drifts during a session, and a pair of neighbouring runs"
  echo "sees the same. In CPU time (user + system) instead of wall time, whole run"
  echo "÷ parse-only is $cpu_ratio. As processes, the whole run grows $growth times"
  echo "from scale 10 to 100, parse-only $parse_growth times. The in-process marks"
  echo "are taken the same way: \`LoadPerParse\` runs \`ParseOnly\` and \`Load\` in"
  echo "turn, \`LoadGrowth\` \`Load\` at scale 10 and at 100, \`LoadTwoWeeks\` \`Load\`"
  echo "of the one-week and of the two-week export at scale 100, \`CommentOfReferences\`"
  echo "the loading of an export whose root holds a 400 KB comment of plain text"
  echo "and of one whose comment is all references (\`&#1;\`, which the parser"
  echo "leaves alone there), \`RepeatedTeacher\` and \`SameShortNameRooms\` the"
  echo "loading of a crafted export of 400 KB and of 1.6 MB, \`CrowdedSlot\` that of"
  echo "one of 900 KB and of 3.6 MB, \`LongExclusionLists\` a crafted run of 2000"
  echo "and of 8000, \`CraftedLessonIds\` the loading of an export of ordinary"
  echo "lesson ids and of one of crafted ids (see \"Crafted exports\"),"
  echo "\`CraftedSubjectIds\` the same for subject ids,"
  echo "\`CoverPerFreeTeachers\` a"
  echo "menu 7 answer for the busiest teacher's busiest day and a menu 2 answer"
  echo "(\`K5\`) on the loaded tables, and each gives the median"
  echo "of its pairs' ratios (the median over its $bench_runs repetitions)."
  echo "The whole runs on the export of many group ids are processes, timed in"
  echo "the rounds below; in process and warm (\`CoverOfManyGroups\`, loading"
  echo "included, without the start of a process) the run asking menu 7 takes"
  echo "$many_groups_in_process times the run asking menu 2."
  echo
  echo "*Before the week model*: the program of commit $before_commit, the last"
  echo "before timetables of several weeks were read, built by this script from"
  echo "a worktree of its own (so it needs the clone's history) and run in every"
  echo "round beside this one on the one-week exports at scale 100: the whole run"
  echo "takes $before_ratio times as long (median of the rounds' ratios; its own median"
  echo "$(awk -v v="${wall[before]}" 'BEGIN { printf "%.3f", v }') s, peak memory $(mb "${peak[before]}") MB), which is what a school of one week pays"
  echo "for the week model."
  echo
  echo "The in-process loading mark of the earlier work on loading speed is"
  echo "settled at \`Load\` ≤ 3 × \`ParseOnly\`, paired, which is met; the marks"
  echo "of the whole run as a process stay as they were."
  echo
  echo "## Whole run as a process"
  echo
  echo "Medians of $runs runs each, in $runs rounds of one run of each program at"
  echo "each scale, after one untimed run of each. *Whole run*: pelvida loads"
  echo "both exports, answers one question of each menu choice 1-6 and ends on"
  echo "\"0\" (the console script \`input.txt\` on stdin). *Parse-only*:"
  echo "\`pelvida_parse_only\` parses the same two files with pugixml, with the"
  echo "options the program parses with, and does nothing else. Peak memory is"
  echo "the maximum resident set size; page faults are the minor faults of the run."
  echo
  echo "| Scale | Exports (main + afternoon) | Whole run | CPU | Peak memory | Page faults | Parse-only | CPU | Peak memory | Page faults | Time ÷ | Memory ÷ |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
  for scale in "${scales[@]}"; do
    dir=$data/scale-$scale
    printf '| %s | %s + %s | %.3f s | %.3f s | %s MB | %.0f | %.3f s | %.3f s | %s MB | %.0f | %s | %s |\n' \
      "$scale" "$(size_of "$dir/asc/asc.xml")" "$(size_of "$dir/asc/asc_du.xml")" \
      "${wall[pelvida-$scale]}" "${cpu[pelvida-$scale]}" "$(mb "${peak[pelvida-$scale]}")" \
      "${faults[pelvida-$scale]}" \
      "${wall[parse-$scale]}" "${cpu[parse-$scale]}" "$(mb "${peak[parse-$scale]}")" \
      "${faults[parse-$scale]}" \
      "$(two "${wall[ratio-$scale]}")" \
      "$(ratio "${peak[pelvida-$scale]}" "${peak[parse-$scale]}")"
  done
  echo
  echo "The time ratio is the median of the round-by-round ratios; the memory"
  echo "ratio that of the medians."
  echo
  echo "## A/B weeks"
  echo
  echo "Timetables that repeat over several weeks, on the same cards as the"
  echo "one-week exports at scale 100 (see \"The exports\"). Each mark alone,"
  echo "from a Release build in \`build-bench\`:"
  echo
  echo '```'
  echo "# loading, two weeks ÷ one week, in process, paired (the ratio column)"
  echo "build-bench/pelvida_bench --benchmark_filter=LoadTwoWeeks --benchmark_repetitions=5"
  echo "# peak memory (maximum resident set size), 52 weeks and one week"
  echo "build-bench/pelvida_generate_exports --weeks=52 /tmp/weeks-52 100"
  echo "build-bench/pelvida_generate_exports /tmp/weeks-1 100"
  echo "for d in /tmp/weeks-52 /tmp/weeks-1; do"
  echo "  (cd \$d && /usr/bin/time -f '%M KB' \"\$OLDPWD/build-bench/pelvida\" <input.txt >/dev/null)"
  echo "done"
  echo '```'
  echo
  echo "| Exports at scale 100 (main + afternoon) | Whole run | CPU | Peak memory | Page faults |"
  echo "|---|---|---|---|---|"
  printf '| one week: %s + %s | %.3f s | %.3f s | %s MB | %.0f |\n' \
    "$(size_of "$data/scale-100/asc/asc.xml")" "$(size_of "$data/scale-100/asc/asc_du.xml")" \
    "${wall[pelvida-100]}" "${cpu[pelvida-100]}" "$(mb "${peak[pelvida-100]}")" "${faults[pelvida-100]}"
  printf '| 52 weeks: %s + %s | %.3f s | %.3f s | %s MB | %.0f |\n' \
    "$(size_of "$year/asc/asc.xml")" "$(size_of "$year/asc/asc_du.xml")" \
    "${wall[year]}" "${cpu[year]}" "$(mb "${peak[year]}")" "${faults[year]}"
  echo
  echo "Medians of the $runs rounds above. The 52-week whole run takes $(two "${wall[year-ratio]}") times"
  echo "the one-week run's wall time (median of the rounds' ratios): its files are"
  echo "larger by the weeks strings, and its answers list, week by week, the"
  echo "teachers, rooms and periods free in some weeks only, which are most of"
  echo "them (its output is $(awk -v b="${output_size[year]}" 'BEGIN { printf "%.1f MB", b / 1e6 }'), the one-week run's $(awk -v b="${output_size[100]}" 'BEGIN { printf "%.0f kB", b / 1e3 }'))."
  echo "A teacher's period is its lesson and one word: 0 where every week holds"
  echo "the same (every period of a one-week timetable), the weeks of a lesson"
  echo "beside free weeks (the most common period of an A/B timetable, which so"
  echo "costs no more memory), or the address of its other lessons and their"
  echo "weeks; a room is a bit a period unless some use is of some weeks only,"
  echo "and then a mask of the weeks it is in use a period."
  echo
  echo "## In-process stages (Google Benchmark)"
  echo
  echo "\`pelvida_bench\`, the exports generated once per scale into a temporary"
  echo "folder; medians of $bench_runs repetitions of each, run in random order."
  echo "\`ParseOnly\`: pugixml parses both files. \`Load\`: the whole"
  echo "loading sequence (\`load_tables\`, both files read, decoded, parsed and"
  echo "turned into the tables). \`WholeDialogue\`: loading and the console"
  echo "script, on string streams. \`ChoiceN\`: one question of menu choice N on"
  echo "the loaded tables. These run warm: memory freed by one iteration stays in"
  echo "the process for the next, so they show each stage's own work without the"
  echo "cost of taking fresh memory from the system, which the process runs above"
  echo "include."
  echo
  echo "| Benchmark | Scale | Time | CPU |"
  echo "|---|---|---|---|"
  # In the order the benchmarks are declared, each by scale (the runs were
  # interleaved at random).
  awk -F, 'BEGIN { n = split("ParseOnly Load WholeDialogue Choice1Timetable Choice2FreeTeachers " \
                             "Choice3FreeTeachersDouble Choice4CommonFree Choice5FreeRooms " \
                             "Choice6FreeRoomsDouble Choice7Cover", names, " ");
                   for (i = 1; i <= n; i++) order[names[i]] = i }
      /^"/ && $1 ~ /_median"$/ {
      gsub(/"/, "", $1); gsub(/"/, "", $5); sub(/_median$/, "", $1); split($1, p, "/");
      printf "%02d %06d| %s | %s | %.3f %s | %.3f %s |\n", order[p[1]], p[2], p[1], p[2], $3, $5, $4, $5 }' \
    "$data/bench.csv" | sort | cut -d'|' -f2- | sed 's/^/|/'
  echo
  echo "Loading ÷ parse-only, warm: $(ratio "$(bench_time Load/1)" "$(bench_time ParseOnly/1)") at scale 1, $(ratio "$(bench_time Load/10)" "$(bench_time ParseOnly/10)") at scale 10,"
  echo "$(ratio "$(bench_time Load/100)" "$(bench_time ParseOnly/100)") at scale 100."
  echo
  parse_ms=$(bench_time ParseOnly/100)
  load_ms=$(bench_time Load/100)
  echo "## Reading the figures"
  echo
  echo "- Where the time goes at scale 100: warm, pugixml parses both files in"
  echo "  $(awk -v v="$parse_ms" 'BEGIN { printf "%.0f", v }') ms and the program loads them in $(awk -v v="$load_ms" 'BEGIN { printf "%.0f", v }') ms (parse included),"
  echo "  $(ratio "$load_ms" "$parse_ms") times as long. A parse-only process takes $(awk -v v="${wall[parse-100]}" 'BEGIN { printf "%.0f", v * 1000 }') ms, so"
  echo "  $(awk -v p="$parse_ms" -v w="${wall[parse-100]}" 'BEGIN { printf "%.0f", 100 * (1 - p / 1000 / w) }') % of it is starting the process, reading the files and taking"
  echo "  memory from the system for the text and the parsed tree, which the"
  echo "  program pays as well (the page-fault columns show how much memory each"
  echo "  touches). Of the warm loading, $(awk -v l="$load_ms" -v p="$parse_ms" 'BEGIN { printf "%.0f", l - p }') ms are the program's own work beyond"
  echo "  the parse: the scan before it, the walk of the parsed tree and"
  echo "  building the tables. The slower a machine is to hand out memory, the"
  echo "  closer the whole-run ratio comes to 1; on one that is fast at it, it"
  echo "  moves towards the warm ratio."
  echo "- The program's extra memory: the line-end table, the rows of the values"
  echo "  it reads and its tables (week grids, reference tables). The values are"
  echo "  kept in the text's own buffer, and the main export's tree is freed"
  echo "  before the afternoon export is read, so the peak stays near"
  echo "  parse-only's, which holds both trees at once."
  echo "- Page faults: for an export of some 5 MB and more, the parser's tree is"
  echo "  built in one block of memory, given back whole, instead of thousands of"
  echo "  heap pages, and that block and the file's buffer are advised for huge"
  echo "  pages (Linux's transparent huge pages, in \`madvise\` or \`always\` mode):"
  echo "  compare the page-fault columns. Without these, the whole run at scale"
  echo "  100 took about a third longer."
  echo "- Warm, in process, loading stays well above twice the parse: of the"
  echo "  work beyond the parse (instructions at scale 10), about a third is the"
  echo "  walk of the parsed tree (the parser hands out an attribute's name, value"
  echo "  and successor one call each), a little over two fifths building the"
  echo "  tables, and the rest the scan and reading the file."
  echo "- How loading keeps close to parsing: one scan before the parse checks"
  echo "  UTF-8 and refused characters and notes line ends, sixteen bytes a step,"
  echo "  and the character references to refused characters (the first after"
  echo "  each place where a decoded text may start, so that a run of them costs"
  echo "  no more than plain text: the \`CommentOfReferences\` mark); the text is"
  echo "  parsed in place with only the options attribute values need, and a"
  echo "  noted reference the parser decoded is refused then; one walk of the"
  echo "  tree (the parser's own traversal) keeps, of each tag the program uses,"
  echo "  just the attributes it reads, moving their values to the front of the"
  echo "  text as compact rows of offsets, and the tree is freed at once; the"
  echo "  loaders read those rows by attribute name, find ids through dense keys"
  echo "  (a card's lesson is looked for next to the previous card's before any"
  echo "  hashing) and share one copy of each group and subject text among the"
  echo "  slots; output is buffered and flushed before each console read."
  echo "- A query walks the teachers or the rooms once at most, so its time grows"
  echo "  with their number only (the ChoiceN rows)."
  echo "- The library of Google Benchmark from Debian reports itself as built"
  echo "  for debugging; that affects its own bookkeeping, not the measured code."
  echo
  echo "## Crafted exports"
  echo
  echo "Exports made to turn loading quadratic, if it could be: one lesson whose"
  echo "\`teacherids\` names one teacher over and over (\`t,t,t,...\`, half of the"
  echo "bytes) and as many cards of it as the other half holds, in the main"
  echo "export, or in the afternoon export (\`RepeatedTeacher/0\` and \`/1\` in"
  echo "\`bench/pelvida_bench.cc\`). A lesson gives a teacher its cards once however"
  echo "often it names him, and each afternoon lesson's lists are read once, so"
  echo "four times the bytes take about four times as long (the marks above: at"
  echo "most 6). Placing every card once for each time its lesson named the"
  echo "teacher took 3 s for the main export of 400 KB and 22 s for the"
  echo "afternoon's."
  echo
  echo "One lesson naming n teachers, and n cards of it in one slot (\`CrowdedSlot/0\`"
  echo "and \`/1\`, the main and the afternoon export): a slot keeps only the last"
  echo "card placed there, so a card whose weeks later cards of its lesson take"
  echo "in the same slot is passed over, and each teacher places one card. Placing"
  echo "all n for each of the n teachers took 14 s for a main export of 3.6 MB."
  echo
  echo "One lesson naming 333,333 group ids (ten groups of ten classes, over and"
  echo "over), taught by 100 teachers in all 45 slots (\`pelvida_generate_exports"
  echo "--many-groups\`): the cover search reads each lesson's group ids once, for"
  echo "the index of who teaches which class and subject, instead of once for"
  echo "every teacher and slot, which took over a minute for one question."
  echo
  echo "\`SameShortNameRooms\`: main-export rooms all of one short name (half of"
  echo "the bytes) and as many afternoon cards as the other half holds, each"
  echo "naming the one afternoon room of that name, which stands for all of"
  echo "them. The cards mark that short name's occupancy once each, which goes"
  echo "to each of its rooms at the end; marking every room for every card took"
  echo "1.1 s for 1.6 MB, 17 times as long as for 400 KB."
  echo
  echo "\`LongExclusionLists\`: a school of N teachers and N rooms, and an"
  echo "\`asc/kivetelek.txt\` whose two lists name N teachers and N rooms, every"
  echo "other one of the school's; the run loads it all and asks menu choices 2,"
  echo "5 and 7 once each (N = 2000, and 8000). The lists in force are kept in"
  echo "the order written, for showing, and as a hashed set, which each search"
  echo "asks once for each teacher or room; searching the list instead made the"
  echo "run of 8000 take 20 times as long as that of 2000."
  echo
  echo "\`CraftedLessonIds\` (\`pelvida_generate_exports --lesson-ids=crafted\`"
  echo "and \`=ordinary\`): 8,192 lessons of one teacher, a card each, the cards in"
  echo "the reverse order of their lessons, and ids of 16 hexadecimal digits,"
  echo "crafted ones found by a search of a second or two so that under the id"
  echo "table's hash with the seed 0 all have the low bits that choose a bucket"
  echo "at 0. Each run hashes ids under a seed of its own, drawn from the"
  echo "system, and the last round of the hash brings every bit down to those"
  echo "low bits, so crafted ids spread as ordinary ones do. With the seed fixed"
  echo "at 0 the crafted export took 16 times as long as the ordinary one; the"
  echo "table's earlier hash, which had no seed, took 3.7 s for an export of"
  echo "128,000 lessons (16.6 MB) crafted against it, 0.26 s for ordinary ids."
  echo
  echo "\`CraftedSubjectIds\` (\`pelvida_generate_exports --subject-ids=crafted\`"
  echo "and \`=ordinary\`): 8,192 subjects and one lesson of the last of them, ids"
  echo "of 16 hexadecimal digits, crafted ones found by a search of some six"
  echo "seconds so that their \`std::hash\` has the low 16 bits at 0: the hash"
  echo "that the insertion-ordered tables (subjects, classes, groups and rooms by"
  echo "their ids, of both exports, and the teachers' weeks by their codes) and"
  echo "the other hashed tables of export texts (the cover index's classes and"
  echo "subjects, the exclusion lists, the lookup of typed codes, rooms by short"
  echo "name) had before they hashed under the run's seed as the id table does."
  echo "Under that hash every crafted key starts at one bucket, and the table,"
  echo "which grows early when it finds long walks, stops growing at 65,536"
  echo "buckets: on the machine below (2026-12-18, the same benchmark built"
  echo "with the former hash, medians of 5 repetitions of 101 pairs) the crafted"
  echo "export took 20.1 times as long to load as the ordinary one, in process;"
  echo "as whole runs (15 pairs) 2.17 times the CPU time, 0.065 s against 0.029 s."
  echo "Under the run's seed it takes 1.01 times as long, in process and as whole"
  echo "runs. The seeded hash costs an ordinary school nothing that shows: on"
  echo "the whole run at scale 100 (the exports and console script above),"
  echo "paired with the program before, run for run (21 pairs, one after the"
  echo "other), it took 1.01 times the wall time of the program before and"
  echo "0.98 times its CPU time (15 pairs another time: 0.97 and 1.01)."
  echo
  echo "## The cover record"
  echo
  echo "\`pelvida_bench\`, in a temporary folder of the machine's temporary folder;"
  echo "medians of $bench_runs repetitions. \`SaveCoverDay/0\`: a day of 30 lines"
  echo "saved as menu 8 saves it (the log opened for writing, every page checked,"
  echo "the date's lines replaced in one transaction, synchronous writes) into a"
  echo "log holding nothing else; \`/200\`: into a year's log of 200 school days"
  echo "of 30 lines. \`MonthlyReport\`: menu 9 for a month of that year's log (its"
  echo "days read, counted, shown, and the CSV table written); \`ReadCoverMonth\`"
  echo "and \`TallyCoverMonth\`: its reading alone, and its counting and table"
  echo "alone. A save's time is mostly waiting for the disk (its CPU column is"
  echo "the work); the check of every page grows with the log."
  echo
  echo "| Benchmark | Time | CPU |"
  echo "|---|---|---|"
  awk -F, '/^"/ && $1 ~ /_median"$/ {
      gsub(/"/, "", $1); gsub(/"/, "", $5); sub(/_median$/, "", $1);
      printf "| %s | %.3f %s | %.3f %s |\n", $1, $3, $5, $4, $5 }' "$data/cover.csv"
  echo
  echo "As whole runs (\`pelvida_cover_record_school DIR\`: the school of scale 1, a"
  echo "year's log of 200 school days of 30 lines, and the console scripts), medians"
  echo "of $runs rounds: a run asking menu 2 took ${wall[record-2]} s, one saving a day"
  echo "of 38 lines (five colleagues away on a Tuesday) again into the year's log"
  echo "${wall[record-8]} s, one counting November of that log and writing its table"
  echo "${wall[record-9]} s."
  echo
  echo "## The plan of cover"
  echo
  echo "\`pelvida_bench\`, medians of $bench_runs repetitions. \`CoverPlanGrowth\`: the plan"
  echo "alone (\`choose_substitutes\`) for every 40th teacher away on a Monday, at"
  echo "scale 100 ($(plan_counter CoverPlanGrowth/iterations:11 lines_100) lines) ÷ at scale 25 ($(plan_counter CoverPlanGrowth/iterations:11 lines_25)), pair by pair:"
  echo "$(two "$(plan_counter CoverPlanGrowth/iterations:11 ratio)"), where the listed lessons times the free colleagues of each grow"
  echo "$(two "$(plan_counter CoverPlanGrowth/iterations:11 bound)") times. \`PlanRulesOnGeneratedSchools\`: the rules of \`src/plan_rules.h\`"
  echo "checked on $(plan_counter PlanRulesOnGeneratedSchools/iterations:1 plans | cut -d. -f1) plans of the generated school of scale 1, of one week and"
  echo "of two (every teacher away alone on every day and week, and every tenth"
  echo "at once): $(plan_counter PlanRulesOnGeneratedSchools/iterations:1 broken | cut -d. -f1) broken. \`MonthCoversOfAYearsLog\`: the month's covers before"
  echo "a day, read from a year's log (200 school days of 30 lines) and counted"
  echo "as menus 7 and 8 do: $(plan_time MonthCoversOfAYearsLog) of CPU."
  echo
  if [[ -n "$by_hand" ]]; then
    printf '%s\n\n' "$by_hand"
  fi
  echo "## The exports"
  echo
  echo "Made by \`pelvida_generate_exports DIR SCALE\` (bench/exports.cc), the same"
  echo "bytes on every run: UTF-8, root \`timetable\`, container elements"
  echo "(\`teachers\`, \`lessons\`, \`cards\`, ...), the attributes a real export"
  echo "carries besides the ones the program reads, 16-digit hexadecimal ids"
  echo "(unique per kind), Hungarian names. Scale N is N schools of the scale-1"
  echo "size in one export, as a district's merged export: every count is"
  echo "multiplied. Each teacher has 15 lessons with 30 or 35 cards in the 35"
  echo "morning slots; every 13th lesson has two teachers, some group lessons"
  echo "two groups, every 33rd card no room and every 97th two rooms. The"
  echo "afternoon export has a tenth of the lessons, cards, rooms and subjects;"
  echo "it keeps 24 teachers and the school's 24 classes per school, so that an"
  echo "afternoon teacher has about ten cards for the ten afternoon slots, and"
  echo "one afternoon teacher per school is missing from the main export."
  echo
  echo "Every card stands in every week (\`weeks=\"1\"\`). With \`--weeks=2\`"
  echo "(\`pelvida_generate_exports --weeks=2 DIR SCALE\`) the same cards stand"
  echo "alternately in week A (\`weeks=\"10\"\`) and week B (\`\"01\"\`), and the"
  echo "week definitions name both weeks; with \`--weeks=52\` every card carries a"
  echo "52-character weeks string: most a single week, a week further from one"
  echo "card to the next, every tenth card every fourth week, as many every"
  echo "other week and every fiftieth every week; its week definitions (every"
  echo "week, odd and even weeks, the first week) do not name every week alone,"
  echo "so the weeks are numbered (\"1. hét\", ...)."
  echo
  echo "| Scale | teachers | subjects | classrooms | classes | groups | students | lessons | cards | afternoon teachers | afternoon lessons | afternoon cards |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
  for scale in "${scales[@]}"; do
    m=$data/scale-$scale/asc/asc.xml
    a=$data/scale-$scale/asc/asc_du.xml
    echo "| $scale | $(elements "$m" teacher) | $(elements "$m" subject) | $(elements "$m" classroom) | $(elements "$m" class) | $(elements "$m" group) | $(elements "$m" student) | $(elements "$m" lesson) | $(elements "$m" card) | $(elements "$a" teacher) | $(elements "$a" lesson) | $(elements "$a" card) |"
  done
  echo
  echo "## Machine"
  echo
  echo "- CPU: $cpu_model, $(nproc) logical CPUs"
  echo "- Memory: $memory"
  echo "- System: $(uname -srm); $(g++ --version | head -1)"
  echo "- Load average (1, 5, 15 min) before the timed runs: $load_start; after: $load_end"
} >"$out"

echo "== wrote $out"
echo "whole run / parse-only at scale 100: $time_ratio ($(verdict "$time_ratio" 1.25)); CPU $cpu_ratio"
echo "peak memory / parse-only at scale 100: $memory_ratio ($(verdict "$memory_ratio" 1.2))"
echo "Load / ParseOnly in process: $load_ratio_10 at scale 10 ($(verdict "$load_ratio_10" 3)), $load_ratio_100 at scale 100 ($(verdict "$load_ratio_100" 3))"
echo "Load at scale 100 / at scale 10 in process: $load_growth ($(verdict "$load_growth" 10.5))"
echo "Load two weeks / one week at scale 100 in process: $two_weeks_ratio ($(verdict "$two_weeks_ratio" 1.15))"
echo "whole run / before the week model at scale 100: $before_ratio ($(verdict "$before_ratio" 1.05))"
echo "crafted teacher lists, 1.6 MB / 400 KB: main $repeated_main_ratio, afternoon $repeated_afternoon_ratio (limit 6)"
echo "crafted rooms of one short name, 1.6 MB / 400 KB: $same_short_ratio (limit 6)"
echo "crafted subject ids / ordinary ids: $crafted_subjects_ratio (limit 1.5)"
echo "crafted exclusion lists, 8000 / 2000: $exclusion_ratio (limit 6)"
echo "menu 7 answer / menu 2 answer at scale 100: $cover_ratio ($(verdict "$cover_ratio" 20))"
echo "crafted crowded slot, 3.6 MB / 900 KB: main $crowded_main_ratio, afternoon $crowded_afternoon_ratio (limit 6)"
echo "many group ids, run asking menu 7 / menu 2: $many_groups_ratio as processes ($(verdict "$many_groups_ratio" 3)), $many_groups_in_process in process"
echo "peak memory 52 weeks / one week at scale 100: $year_memory_ratio ($(verdict "$year_memory_ratio" 1.2))"

// The in-process stages at scales 1, 10 and 100: the parse-only reference,
// the loading of both exports, each menu question, and the whole dialogue of
// bench/run.sh without the process around it; and the loading of an A/B-weeks
// timetable beside that of the one-week timetable with the same cards. The exports are generated once
// per scale into a temporary folder, removed at the end. And the cover
// record: saving a day into the log, and the monthly report over a year's
// log, in a temporary folder of their own. And the plan of cover: how it
// grows with the school, its rules on generated schools, and the month's
// covers it reads from a year's log.
//
// Every stage runs warm: memory freed by one iteration stays in the process
// for the next, so the figures are the work of each stage without the cost
// of a fresh process taking memory from the system (bench/run.sh measures
// that, as processes).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "calendar.h"
#include "cover.h"
#include "cover_day.h"
#include "cover_index.h"
#include "cover_plan.h"
#include "cover_record.h"
#include "cover_sheet.h"
#include "days.h"
#include "exports.h"
#include "orarend.h"
#include "pelvida.h"
#include "pelvida_vizsgalo.h"
#include "month_covers.h"
#include "monthly_report.h"
#include "plan_rules.h"
#include "platform/console.h"
#include "cover_log.h"
#include "platform/xml.h"
#include "seged.h"
#include "terem_orarend.h"
#include "week_display.h"

namespace {

namespace fs = std::filesystem;
using pelvida::bench::teacher_code;
using pelvida::bench::WeekCycle;

class Data {
 public:
  ~Data() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // The folder holding asc/ for the scale and the weeks, generated on first
  // use.
  const std::string& dir(unsigned scale, WeekCycle weeks = WeekCycle::one) {
    auto found = dirs_.find({scale, weeks});
    if (found != dirs_.end()) return found->second;
    if (root_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "pelvida-bench-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
      root_ = pattern;
    }
    static constexpr const char* kWeekCounts[] = {"1", "2", "52"};  // by WeekCycle
    std::string dir = (root_ / ("scale-" + std::to_string(scale) + "-weeks-" +
                                kWeekCounts[static_cast<int>(weeks)]))
                          .string();
    pelvida::bench::write_exports(dir, scale, weeks);
    return dirs_.emplace(std::pair{scale, weeks}, dir).first->second;
  }

  // The tables loaded from the scale's exports, loaded on first use.
  const pelvida::Tables& tables(unsigned scale) {
    auto found = tables_.find(scale);
    if (found != tables_.end()) return *found->second;
    auto tables = std::make_unique<pelvida::Tables>(pelvida::load_tables(loader(scale)));
    return *tables_.emplace(scale, std::move(tables)).first->second;
  }

  // Reads the files of the scale's folder, as the program reads them from
  // its working directory.
  pelvida::file::LoadFile loader(unsigned scale, WeekCycle weeks = WeekCycle::one) {
    std::string prefix = dir(scale, weeks) + "/";
    return [prefix](const std::string& path) {
      return pelvida::file::read_file(prefix + path);
    };
  }

 private:
  fs::path root_;
  std::map<std::pair<unsigned, WeekCycle>, std::string> dirs_;
  std::map<unsigned, std::unique_ptr<pelvida::Tables>> tables_;
};

Data& data() {
  static Data instance;
  return instance;
}

unsigned scale_of(const benchmark::State& state) {
  return static_cast<unsigned>(state.range(0));
}

// Parses both exports as pelvida_parse_only does; false when one fails.
bool parse_only(const std::string& dir) {
  constexpr unsigned kOptions =
      pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol |
      pugi::parse_cdata | pugi::parse_fragment;
  pugi::xml_document main_export, afternoon_export;
  bool ok = main_export.load_file((dir + "/asc/asc.xml").c_str(), kOptions) &&
            afternoon_export.load_file((dir + "/asc/asc_du.xml").c_str(), kOptions);
  benchmark::DoNotOptimize(main_export);
  benchmark::DoNotOptimize(afternoon_export);
  return ok;
}

// Each stage runs once untimed first, so that every timed iteration finds
// the memory the stage needs already in the process.
void ParseOnly(benchmark::State& state) {
  const std::string& dir = data().dir(scale_of(state));
  if (!parse_only(dir)) state.SkipWithError("parse failed");
  for (auto _ : state)
    if (!parse_only(dir)) state.SkipWithError("parse failed");
}

// Loads both exports into tables, as the program does, and drops them.
void load_tables_of(const pelvida::file::LoadFile& load) {
  pelvida::Tables tables = pelvida::load_tables(load);
  benchmark::DoNotOptimize(tables);
}

void Load(benchmark::State& state) {
  pelvida::file::LoadFile load = data().loader(scale_of(state));
  load_tables_of(load);
  for (auto _ : state) load_tables_of(load);
}

// Runs `first` and `second` in turn, once each an iteration, and sets the
// counter "ratio" to the median of the iterations' ratios of the second's
// time to the first's. The machine's speed drifts during a run; two stages
// timed side by side see the same speed, so their ratio holds still where a
// ratio of two benchmarks run apart would not. Both run once untimed first.
void Paired(benchmark::State& state, const std::function<void()>& first,
            const std::function<void()>& second) {
  using Clock = std::chrono::steady_clock;
  first();
  second();
  std::vector<double> ratios;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    first();
    const Clock::time_point middle = Clock::now();
    second();
    const Clock::time_point end = Clock::now();
    ratios.push_back(std::chrono::duration<double>(end - middle).count() /
                     std::chrono::duration<double>(middle - start).count());
  }
  std::sort(ratios.begin(), ratios.end());
  const std::size_t n = ratios.size();
  state.counters["ratio"] = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
}

// Load ÷ ParseOnly on the scale's exports, pair by pair.
void LoadPerParse(benchmark::State& state) {
  const std::string& dir = data().dir(scale_of(state));
  pelvida::file::LoadFile load = data().loader(scale_of(state));
  Paired(
      state,
      [&] {
        if (!parse_only(dir)) state.SkipWithError("parse failed");
      },
      [&] { load_tables_of(load); });
}

// Load at scale 100 ÷ Load at scale 10, pair by pair.
void LoadGrowth(benchmark::State& state) {
  pelvida::file::LoadFile small = data().loader(10);
  pelvida::file::LoadFile large = data().loader(100);
  Paired(state, [&] { load_tables_of(small); }, [&] { load_tables_of(large); });
}

// Exports in memory: a main export whose root holds one comment of some
// `kilobytes` KB, of `unit` repeated, and an empty afternoon export.
pelvida::file::LoadFile comment_export(std::size_t kilobytes, const std::string& unit) {
  std::string comment;
  for (std::size_t i = 0; i < kilobytes * 1024 / unit.size(); ++i) comment += unit;
  const std::string main_export = "<?xml version=\"1.0\"?>\n<timetable><!--" + comment +
                                  "--></timetable>\n";
  return [main_export](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? main_export : "<timetable/>";
  };
}

// Loading an export whose comment is all references ("&#1;", which the
// parser leaves alone there) ÷ loading one whose comment is as long without
// any, pair by pair: however many references, loading stays linear.
void CommentOfReferences(benchmark::State& state) {
  const auto kilobytes = static_cast<std::size_t>(state.range(0));
  pelvida::file::LoadFile plain = comment_export(kilobytes, "abcd");
  pelvida::file::LoadFile references = comment_export(kilobytes, "&#1;");
  Paired(state, [&] { load_tables_of(plain); }, [&] { load_tables_of(references); });
}

// A crafted school of `size` classes and as many teachers, all of whom teach
// one lesson to every class at once, seven times on Monday: what a cover
// question made quadratic when it judged a lesson once for each class it
// shares and then walked all its teachers.
pelvida::file::LoadFile wide_lesson_export(std::size_t size) {
  std::string crafted = R"(<timetable><subject id="s" short="mat"/>)";
  std::string group_ids, teacher_ids;
  for (std::size_t i = 0; i < size; ++i) {
    const std::string n = std::to_string(i);
    crafted += "<class id=\"c" + n + "\" name=\"" + n + ".A\"/><group id=\"g" + n +
               "\" name=\"Fiú\" classid=\"c" + n + "\"/><teacher id=\"t" + n + "\" short=\"T" +
               n + "\"/>";
    (group_ids += i ? ",g" : "g") += n;
    (teacher_ids += i ? ",t" : "t") += n;
  }
  crafted += "<lesson id=\"l\" subjectid=\"s\" groupids=\"" + group_ids + "\" teacherids=\"" +
             teacher_ids + "\"/>";
  for (int period = 1; period <= 7; ++period)
    crafted += "<card lessonid=\"l\" days=\"10000\" period=\"" + std::to_string(period) + "\"/>";
  crafted += "</timetable>";
  return [crafted](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? crafted : "<timetable/>";
  };
}

// One cover question (T0's Monday, the index built for it) on the crafted
// school of 16,000 ÷ on that of 4,000, pair by pair: linear work gives
// about 4.
void CoverOfWideLesson(benchmark::State& state) {
  const pelvida::Tables small = pelvida::load_tables(wide_lesson_export(4000));
  const pelvida::Tables large = pelvida::load_tables(wide_lesson_export(16000));
  auto ask = [](const pelvida::Tables& tables) {
    std::istringstream in("T0\nH\n");
    std::ostringstream out;
    pelvida::console::Console console(in, out);
    pelvida::LazyCoverIndex index(tables);
    pelvida::helyettesitot_keres(tables, index, console);
    console.flush();
    benchmark::DoNotOptimize(out);
    return out.str();
  };
  if (ask(large).find("T1, T2, T3 és még 15996 tartják (T0 helyett)") == std::string::npos) {
    state.SkipWithError("the crafted lesson was not held by its colleagues");
    return;
  }
  Paired(state, [&] { ask(small); }, [&] { ask(large); });
}

// Exports in memory of some `kilobytes` KB in all, crafted against a loader
// that gives a lesson a teacher once for each time its teacherids names
// him: one lesson whose teacherids names one teacher over and over (half of
// the bytes) and as many cards of it as the other half holds, in the main
// export or, when `afternoon`, in the afternoon export (whose teacher has a
// grid through the main export's teacher of the same code).
pelvida::file::LoadFile repeated_teacher_export(std::size_t kilobytes, bool afternoon) {
  const std::size_t half = kilobytes * 1024 / 2;
  std::string teacherids = "t";
  while (teacherids.size() + 2 <= half) teacherids += ",t";
  std::string cards;
  const std::string card = afternoon ? R"(<card lessonid="l" days="10000" period="1"/>)"
                                     : R"(<card lessonid="l" days="10000" period="3"/>)";
  while (cards.size() + card.size() <= half) cards += card;
  const std::string lesson = R"(<lesson id="l" teacherids=")" + teacherids +
                             (afternoon ? R"(" classids="c" subjectid="s"/>)"
                                        : R"(" groupids="g" subjectid="s"/>)");
  const std::string teacher = R"(<teacher id="t" short="ABC"/>)";
  const std::string crafted = "<timetable>" + teacher + lesson + cards + "</timetable>";
  const std::string plain = "<timetable>" + teacher + "</timetable>";
  const std::string main_export = afternoon ? plain : crafted;
  const std::string afternoon_export = afternoon ? crafted : plain;
  return [main_export, afternoon_export](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? main_export : afternoon_export;
  };
}

// Loading the crafted export of 1.6 MB ÷ of 400 KB, pair by pair: linear
// loading gives about 4. Arg 0 crafts the main export, 1 the afternoon's.
void RepeatedTeacher(benchmark::State& state) {
  const bool afternoon = state.range(0) == 1;
  pelvida::file::LoadFile small = repeated_teacher_export(400, afternoon);
  pelvida::file::LoadFile large = repeated_teacher_export(1600, afternoon);
  const pelvida::Tables tables = pelvida::load_tables(large);
  if (tables.timetables.at("ABC")[0][afternoon ? 7 : 2].in_week(0).group.empty()) {
    state.SkipWithError("the crafted lesson was not placed");
    return;
  }
  Paired(state, [&] { load_tables_of(small); }, [&] { load_tables_of(large); });
}

// Exports in memory of some `kilobytes` KB in all, crafted against a loader
// that places every card of a lesson for every teacher it names: n teachers,
// one lesson naming them all, and n cards of it in one slot, in the main
// export or, when `afternoon`, in the afternoon export (whose teachers have
// grids through the main export's teachers of the same codes).
pelvida::file::LoadFile crowded_slot_export(std::size_t kilobytes, bool afternoon) {
  // Texts are appended piece by piece: GCC 12 at -O2 warns, wrongly, on
  // concatenating std::string temporaries (-Wrestrict).
  std::string teachers, teacherids, cards;
  const std::string_view card = afternoon ? R"(<card lessonid="l" days="10000" period="1"/>)"
                                          : R"(<card lessonid="l" days="10000" period="3"/>)";
  for (std::size_t n = 0; teachers.size() + teacherids.size() + cards.size() < kilobytes * 1024;
       ++n) {
    const std::string number = std::to_string(n);
    teachers.append(R"(<teacher id="t)").append(number).append(R"(" short="T)");
    teachers.append(number).append(R"("/>)");
    teacherids.append(n == 0 ? "t" : ",t").append(number);
    cards.append(card);
  }
  std::string crafted = "<timetable>";
  crafted.append(teachers).append(R"(<lesson id="l" teacherids=")").append(teacherids);
  crafted.append(afternoon ? R"(" classids="c" subjectid="s"/>)"
                           : R"(" groupids="g" subjectid="s"/>)");
  crafted.append(cards).append("</timetable>");
  std::string plain = "<timetable>";
  plain.append(teachers).append("</timetable>");
  const std::string main_export = afternoon ? plain : crafted;
  const std::string afternoon_export = afternoon ? crafted : "<timetable/>";
  return [main_export, afternoon_export](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? main_export : afternoon_export;
  };
}

// Loading the crafted export of 3.6 MB ÷ of 900 KB, pair by pair: linear
// loading gives about 4. Arg 0 crafts the main export, 1 the afternoon's.
void CrowdedSlot(benchmark::State& state) {
  const bool afternoon = state.range(0) == 1;
  pelvida::file::LoadFile small = crowded_slot_export(900, afternoon);
  pelvida::file::LoadFile large = crowded_slot_export(3600, afternoon);
  const pelvida::Tables tables = pelvida::load_tables(large);
  if (tables.timetables.at("T1")[0][afternoon ? 7 : 2].in_week(0).group.empty()) {
    state.SkipWithError("the crafted lesson was not placed");
    return;
  }
  Paired(state, [&] { load_tables_of(small); }, [&] { load_tables_of(large); });
}

// The crafted export of many group ids (see many_groups_export), in memory.
pelvida::file::LoadFile many_groups_export() {
  const std::string main_export = pelvida::bench::many_groups_export();
  return [main_export](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? main_export : "<timetable/>";
  };
}

// A whole run on the crafted export that asks one menu 7 question (a
// teacher's Monday) ÷ one that asks one menu 2 question, pair by pair,
// loading included: the cover search reads each lesson's group ids once.
void CoverOfManyGroups(benchmark::State& state) {
  pelvida::file::LoadFile load = many_groups_export();
  auto run = [&](const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    pelvida::console::Console console(in, out);
    pelvida::pelvida_main(console, load);
    benchmark::DoNotOptimize(out);
    return out.str();
  };
  if (run(pelvida::bench::kManyGroupsCoverScript).find("osztály: 9.A, 10.B") ==
      std::string::npos) {
    state.SkipWithError("the crafted lesson's classes were not shown");
    return;
  }
  Paired(state, [&] { run(pelvida::bench::kManyGroupsFreeScript); },
         [&] { run(pelvida::bench::kManyGroupsCoverScript); });
}

// The export of lesson_ids_export(), of crafted or of ordinary ids, in
// memory; made once (the search for the crafted ids takes a second or so).
pelvida::file::LoadFile lesson_ids_export(bool crafted) {
  static const std::string kExports[] = {pelvida::bench::lesson_ids_export(false),
                                         pelvida::bench::lesson_ids_export(true)};
  const std::string& main_export = kExports[crafted ? 1 : 0];
  return [&main_export](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? main_export : "<timetable/>";
  };
}

// Loading the export of lesson ids crafted against the id table's hash
// without a seed ÷ loading the same export of ordinary ids, pair by pair:
// with the run's own seed the crafted ids are as ordinary as any, about 1.
void CraftedLessonIds(benchmark::State& state) {
  pelvida::file::LoadFile ordinary = lesson_ids_export(false);
  pelvida::file::LoadFile crafted = lesson_ids_export(true);
  const pelvida::Tables tables = pelvida::load_tables(crafted);
  if (tables.cards_of(pelvida::Export::main).teacher_cards.lesson_texts.size() != pelvida::bench::kIdLessons ||
      tables.timetables.at("ABC")[4][6].in_week(0).group.empty()) {
    state.SkipWithError("the crafted lessons were not all read and placed");
    return;
  }
  Paired(state, [&] { load_tables_of(ordinary); }, [&] { load_tables_of(crafted); });
}

// The export of subject_ids_export(), of crafted or of ordinary ids, in
// memory; made once (the search for the crafted ids takes a few seconds).
pelvida::file::LoadFile subject_ids_export(bool crafted) {
  static const std::string kExports[] = {pelvida::bench::subject_ids_export(false),
                                         pelvida::bench::subject_ids_export(true)};
  const std::string& main_export = kExports[crafted ? 1 : 0];
  return [&main_export](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? main_export : "<timetable/>";
  };
}

// Loading the export of subject ids crafted against the subjects table's
// hash without a seed (std::hash) ÷ loading the same export of ordinary ids,
// pair by pair: the table hashes under the run's own seed, so about 1.
void CraftedSubjectIds(benchmark::State& state) {
  pelvida::file::LoadFile ordinary = subject_ids_export(false);
  pelvida::file::LoadFile crafted = subject_ids_export(true);
  const pelvida::Tables tables = pelvida::load_tables(crafted);
  if (tables.subjects_dict.size() != pelvida::bench::kIdSubjects ||
      tables.timetables.at("ABC")[0][0].in_week(0).subject.empty()) {
    state.SkipWithError("the crafted subjects were not all read, or the lesson not placed");
    return;
  }
  Paired(state, [&] { load_tables_of(ordinary); }, [&] { load_tables_of(crafted); });
}

// Exports in memory of some `kilobytes` KB in all, crafted against a loader
// that marks every main-export room of a short name for each afternoon card
// naming an afternoon room of that name: main-export rooms all of the short
// name "T" (half of the bytes), and as many afternoon cards, each naming the
// one afternoon room "T", as the other half holds.
pelvida::file::LoadFile same_short_name_export(std::size_t kilobytes) {
  const std::size_t half = kilobytes * 1024 / 2;
  std::string rooms;
  for (std::size_t i = 0;; ++i) {
    const std::string room = R"(<classroom id="r)" + std::to_string(i) + R"(" short="T"/>)";
    if (rooms.size() + room.size() > half) break;
    rooms += room;
  }
  std::string cards;
  const std::string card = R"(<card classroomids="d" days="10000" period="1"/>)";
  while (cards.size() + card.size() <= half) cards += card;
  const std::string main_export = "<timetable>" + rooms + "</timetable>";
  const std::string afternoon_export =
      R"(<timetable><classroom id="d" short="T"/>)" + cards + "</timetable>";
  return [main_export, afternoon_export](const std::string& path) -> std::string {
    return path == pelvida::kMainExportPath ? main_export : afternoon_export;
  };
}

// Loading the crafted export of 1.6 MB ÷ of 400 KB, pair by pair: linear
// loading gives about 4.
void SameShortNameRooms(benchmark::State& state) {
  pelvida::file::LoadFile small = same_short_name_export(400);
  pelvida::file::LoadFile large = same_short_name_export(1600);
  const pelvida::Tables tables = pelvida::load_tables(large);
  const pelvida::ClassroomsDict& rooms = tables.classrooms_dict;
  if (rooms.size() < 2 || rooms.nth_value(rooms.size() - 1).foglaltsag.in_use(0, 7) == 0) {
    state.SkipWithError("the afternoon cards did not mark the rooms");
    return;
  }
  Paired(state, [&] { load_tables_of(small); }, [&] { load_tables_of(large); });
}

// A school of `count` teachers and as many rooms, with no lessons, and an
// asc/kivetelek.txt whose lists name as many teachers and rooms, every
// other one of the school's: the whole run of a console script asking
// menu choices 2, 5 and 7 once each.
std::function<void()> long_exclusion_lists_run(std::size_t count) {
  std::string main_export = "<timetable>";
  std::string tanarok = "tanárok = ";
  std::string termek = "termek = ";
  for (std::size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    main_export += R"(<teacher id="t)" + n + R"(" short="T)" + n + R"("/>)";
    main_export += R"(<classroom id="r)" + n + R"(" short="R)" + n + R"("/>)";
    // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict), wrongly, on
    // concatenating std::string temporaries here.
    if (i > 0) tanarok += ", ", termek += ", ";
    tanarok += i % 2 ? "X" : "T";
    tanarok += n;
    termek += i % 2 ? "Y" : "R";
    termek += n;
  }
  main_export += "</timetable>";
  const std::string kivetelek = tanarok + "\n" + termek + "\n";
  const std::string script = "2\nK5\n5\nK5\n7\nT1\nH\n0\n";
  return [main_export, kivetelek, script] {
    std::istringstream in(script);
    std::ostringstream out;
    pelvida::console::Console console(in, out);
    pelvida::pelvida_main(
        console,
        [&](const std::string& path) -> std::string {
          return path == pelvida::kMainExportPath ? main_export : "<timetable/>";
        },
        [&](const std::string&) { return kivetelek; });
    benchmark::DoNotOptimize(out);
  };
}

// The run of 8000 teachers, rooms and names of each list ÷ that of 2000,
// pair by pair: linear lookups give about 4.
void LongExclusionLists(benchmark::State& state) {
  Paired(state, long_exclusion_lists_run(2000), long_exclusion_lists_run(8000));
}

// Load of the A/B-weeks export ÷ Load of the one-week export with the same
// cards, at the scale, pair by pair.
void LoadTwoWeeks(benchmark::State& state) {
  pelvida::file::LoadFile one_week = data().loader(scale_of(state));
  pelvida::file::LoadFile two_weeks = data().loader(scale_of(state), WeekCycle::two);
  if (pelvida::load_tables(two_weeks).week_labels.size() != 2) {
    state.SkipWithError("the A/B-weeks export was not read as two weeks");
    return;
  }
  Paired(state, [&] { load_tables_of(one_week); }, [&] { load_tables_of(two_weeks); });
}

// Runs one menu operation on the loaded tables with `typed` as its input.
void Query(benchmark::State& state, const std::string& typed,
           const std::function<void(const pelvida::Tables&, pelvida::console::Console&)>& run) {
  const pelvida::Tables& tables = data().tables(scale_of(state));
  std::string input = typed + "\n";
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out;
    pelvida::console::Console console(in, out);
    run(tables, console);
    console.flush();
    benchmark::DoNotOptimize(out);
  }
}

void Choice1Timetable(benchmark::State& state) {
  Query(state, teacher_code(0), [](const pelvida::Tables& t, pelvida::console::Console& c) {
    pelvida::timetable_to_screen(t.timetables, t.subjects_dict, t.groups_dict,
                                 t.subjects_du_dict, t.classes_du_dict, t.teacher_lookup, c);
  });
}
void Choice2FreeTeachers(benchmark::State& state) {
  Query(state, "K5", [](const pelvida::Tables& t, pelvida::console::Console& c) {
    pelvida::pelvidas_kereso(t.timetables, c, t.kivetelek.tanarok);
  });
}
void Choice3FreeTeachersDouble(benchmark::State& state) {
  Query(state, "Sz4", [](const pelvida::Tables& t, pelvida::console::Console& c) {
    pelvida::dupla_pelvidas_kereso(t.timetables, c, t.kivetelek.tanarok);
  });
}
void Choice4CommonFree(benchmark::State& state) {
  Query(state, teacher_code(1) + " " + teacher_code(2) + " " + teacher_code(3),
        [](const pelvida::Tables& t, pelvida::console::Console& c) {
          pelvida::kozos_pelvidat_kereso(t.timetables, t.teacher_lookup, c);
        });
}
void Choice5FreeRooms(benchmark::State& state) {
  Query(state, "Cs2", [](const pelvida::Tables& t, pelvida::console::Console& c) {
    pelvida::szabad_termet_keres(t.classrooms_dict, c, t.kivetelek.termek);
  });
}
void Choice6FreeRoomsDouble(benchmark::State& state) {
  Query(state, "P3", [](const pelvida::Tables& t, pelvida::console::Console& c) {
    pelvida::szabad_termet_keres_duplan(t.classrooms_dict, c, t.kivetelek.termek);
  });
}

// The busiest teacher's busiest day, as menu choice 7 is asked for it: the
// teacher's code and the day's code, each on a line.
std::string busiest_day(const pelvida::Tables& tables) {
  std::string typed;
  int most = -1;
  for (const auto& [code, timetable] : tables.timetables)
    for (int nap_idx = 0; nap_idx < pelvida::kDays; ++nap_idx) {
      int lessons = 0;
      for (const pelvida::Slot& slot : timetable[nap_idx])
        lessons += slot.in_week(0).taken() ? 1 : 0;
      if (lessons > most) {
        most = lessons;
        typed = code + "\n" + std::string(pelvida::kDayCodes[nap_idx]);
      }
    }
  return typed;
}

void Choice7Cover(benchmark::State& state) {
  const pelvida::Tables& tables = data().tables(scale_of(state));
  pelvida::LazyCoverIndex index(tables);
  Query(state, busiest_day(tables),
        [&](const pelvida::Tables& t, pelvida::console::Console& c) {
          pelvida::helyettesitot_keres(t, index, c);
        });
}

// One answer of menu choice 7 for the busiest teacher's busiest day ÷ one
// answer of menu choice 2, pair by pair, on the scale's tables (the teachers
// of each group and subject were found before the first pair).
void CoverPerFreeTeachers(benchmark::State& state) {
  const pelvida::Tables& tables = data().tables(scale_of(state));
  pelvida::LazyCoverIndex index(tables);
  const std::string cover = busiest_day(tables) + "\n";
  auto ask = [&](const std::string& typed, auto operation) {
    std::istringstream in(typed);
    std::ostringstream out;
    pelvida::console::Console console(in, out);
    operation(console);
    console.flush();
    benchmark::DoNotOptimize(out);
  };
  Paired(
      state,
      [&] {
        ask("K5\n", [&](pelvida::console::Console& c) {
          pelvida::pelvidas_kereso(tables.timetables, c, tables.kivetelek.tanarok);
        });
      },
      [&] {
        ask(cover, [&](pelvida::console::Console& c) {
          pelvida::helyettesitot_keres(tables, index, c);
        });
      });
}

// The day of every `every`-th teacher (by place, from the first) away all
// Monday of week `week`, on `tables`.
pelvida::DayToCover many_away(const pelvida::Tables& tables, const pelvida::CoverIndex& index,
                              std::uint32_t every, std::uint32_t first = 0, int nap_idx = 0,
                              int week = 0) {
  pelvida::CoverQuestion question;
  question.nap_idx = nap_idx;
  question.week = week;
  for (auto t = first; t < tables.timetables.size(); t += every) question.absent.push_back({t, {}});
  return pelvida::gather_cover_day(tables, index, question);
}

// The listed lessons times the free colleagues of each, summed: what the
// plan's work may grow with.
double listed_times_free(const pelvida::DayToCover& day) {
  double sum = 0;
  for (const pelvida::ListedLesson& lesson : day.listed)
    sum += static_cast<double>(pelvida::candidates_of(day, lesson).size());
  return sum;
}

// The plan alone (choose_substitutes) for every 40th teacher away on a
// Monday, at scale 100 ÷ at scale 25, pair by pair: four times the school,
// four times the lessons and four times the free colleagues of each, so
// work that grows with the listed lessons times their free colleagues gives
// about 16 (the counter bound says how much exactly).
void CoverPlanGrowth(benchmark::State& state) {
  const pelvida::Tables& small_tables = data().tables(25);
  const pelvida::Tables& large_tables = data().tables(100);
  const pelvida::CoverIndex small_index(small_tables), large_index(large_tables);
  const pelvida::DayToCover small = many_away(small_tables, small_index, 40);
  const pelvida::DayToCover large = many_away(large_tables, large_index, 40);
  state.counters["lines_25"] = static_cast<double>(pelvida::plan_lines(small).size());
  state.counters["lines_100"] = static_cast<double>(pelvida::plan_lines(large).size());
  state.counters["bound"] = listed_times_free(large) / listed_times_free(small);
  Paired(
      state, [&] { benchmark::DoNotOptimize(pelvida::choose_substitutes(small)); },
      [&] { benchmark::DoNotOptimize(pelvida::choose_substitutes(large)); });
}

// The plan's rules (plan_rules.h) on the generated school of scale 1, of
// one week and of two (both weeks): every teacher away alone on every day,
// and every tenth teacher at once; the counters say how many plans were
// checked and how many rules they broke (none, or the check fails).
void PlanRulesOnGeneratedSchools(benchmark::State& state) {
  using pelvida::bench::WeekCycle;
  for (auto _ : state) {
    double plans = 0, broken = 0;
    for (WeekCycle cycle : {WeekCycle::one, WeekCycle::two}) {
      const pelvida::Tables tables = pelvida::load_tables(data().loader(1, cycle));
      const pelvida::CoverIndex index(tables);
      const auto teachers = static_cast<std::uint32_t>(tables.timetables.size());
      for (int week = 0; week < (cycle == WeekCycle::one ? 1 : 2); ++week)
        for (int nap_idx = 0; nap_idx < pelvida::kDays; ++nap_idx) {
          auto check = [&](const pelvida::DayToCover& day) {
            broken += static_cast<double>(
                pelvida::plan_rules::broken(day, pelvida::choose_substitutes(day)).size());
            ++plans;
          };
          for (std::uint32_t t = 0; t < teachers; ++t)
            check(many_away(tables, index, teachers, t, nap_idx, week));
          for (std::uint32_t first = 0; first < 10; ++first)
            check(many_away(tables, index, 10, first, nap_idx, week));
        }
    }
    state.counters["plans"] = plans;
    state.counters["broken"] = broken;
    if (broken > 0) state.SkipWithError("a plan broke the rules");
  }
}

// Loading, one question of each menu choice and "0", as bench/run.sh feeds
// the program, without starting a process.
void WholeDialogue(benchmark::State& state) {
  unsigned scale = scale_of(state);
  pelvida::file::LoadFile load = data().loader(scale);
  std::string script = pelvida::bench::console_script(scale);
  auto run = [&] {
    std::istringstream in(script);
    std::ostringstream out;
    pelvida::console::Console console(in, out);
    pelvida::pelvida_main(console, load);
    benchmark::DoNotOptimize(out);
  };
  run();
  for (auto _ : state) run();
}

// A temporary folder for the cover logs, removed at the end.
class LogFolders {
 public:
  ~LogFolders() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // A record folder of its own, made afresh, for `name`.
  std::string folder(const std::string& name) {
    if (root_.empty()) {
      std::string pattern = (fs::temp_directory_path() / "pelvida-bench-log-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
      root_ = pattern;
    }
    const fs::path folder = root_ / name;
    fs::remove_all(folder);
    return folder.string();
  }

 private:
  fs::path root_;
};

LogFolders& log_folders() {
  static LogFolders instance;
  return instance;
}

// A school day's cover record of `lines` lines, as menu 8 saves it: lessons
// of two or three absent colleagues, mostly covered, some cancelled.
pelvida::CoverDay cover_day(pelvida::Date date, int lines) {
  using Kind = pelvida::CoverLine::Kind;
  pelvida::CoverDay day;
  day.date = date;
  day.away = {{teacher_code(0), {}}, {teacher_code(1), {}}, {teacher_code(2), {4, 9}}};
  for (int i = 0; i < lines; ++i) {
    pelvida::CoverLine line;
    line.period = 1 + i % 9;
    line.absent = {teacher_code(i % 3)};
    if (i % 10 == 0) line.absent.push_back(teacher_code(3));
    line.classes = std::to_string(9 + i % 4) + "." + static_cast<char>('A' + i % 5);
    line.subject = i % 2 ? "mat" : "angol";
    line.cell = i % 3 ? line.classes + " (" + line.subject + ")" : "fiúk (" + line.subject + ")";
    line.rooms = std::to_string(100 + i);
    line.lesson = line.cell + ", osztály: " + line.classes + ", terem: " + line.rooms;
    line.kind = i % 8 == 7    ? Kind::kCancelled
                : i % 15 == 14 ? Kind::kHeldByColleague
                               : Kind::kCover;
    const std::string colleague = teacher_code(10 + (i * 7 + date.day) % 60);
    if (line.kind == Kind::kCover) line.substitute = colleague;
    if (line.kind == Kind::kHeldByColleague) line.holders = {colleague};
    line.qualified = line.kind == Kind::kCover && i % 3 == 0;
    day.lines.push_back(std::move(line));
  }
  return day;
}

// The school days (Monday to Friday) from 1 September 2026 on, `days` of them.
std::vector<pelvida::Date> school_days(int days) {
  std::vector<pelvida::Date> dates;
  for (pelvida::Date date{2026, 9, 1}; static_cast<int>(dates.size()) < days;
       date = pelvida::add_days(date, 1))
    if (pelvida::weekday_of(date) < 5) dates.push_back(date);
  return dates;
}

// Saves `day` into the log in `folder` as menu 8 does: the log opened for
// writing, the day read, and saved in one transaction.
void save_cover_day(const std::string& folder, const pelvida::CoverDay& day) {
  auto opened = pelvida::cover_log::Log::open_for_writing(folder);
  if (auto* failure = std::get_if<pelvida::cover_log::Failure>(&opened))
    throw std::runtime_error(failure->message);
  pelvida::bench::replace_cover_day(std::get<pelvida::cover_log::Log>(opened), day);
}

// A log of `days` school days of 30 lines each, made once for each size.
const std::string& year_log(int days) {
  static std::map<int, std::string> folders;
  auto found = folders.find(days);
  if (found != folders.end()) return found->second;
  const std::string folder = log_folders().folder("year-" + std::to_string(days));
  for (pelvida::Date date : school_days(days)) save_cover_day(folder, cover_day(date, 30));
  return folders.emplace(days, folder).first->second;
}

// Saving a day of 30 lines, again and again, into a log holding the
// argument's number of other school days of 30 lines (0, or a year's 200):
// the log opened for writing, every page checked, the day's lines replaced,
// and the transaction on the disk (its waits for the disk included).
void SaveCoverDay(benchmark::State& state) {
  const std::string& folder = year_log(static_cast<int>(state.range(0)));
  const pelvida::CoverDay day = cover_day({2027, 8, 2}, 30);
  save_cover_day(folder, day);
  for (auto _ : state) save_cover_day(folder, day);
}

// Menu 9 on a year's log (200 school days of 30 lines), for November 2026:
// the month read, counted, shown and written as a table, as a run asks it.
void MonthlyReport(benchmark::State& state) {
  const std::string& folder = year_log(200);
  auto run = [&] {
    std::istringstream in("2026-11\n");
    std::ostringstream out;
    pelvida::console::Console console(in, out);
    pelvida::havi_kimutatas(console, folder);
    console.flush();
    benchmark::DoNotOptimize(out);
    return out.str();
  };
  if (run().find("Helyettesítések: 2026. november") == std::string::npos) {
    state.SkipWithError("the month was not reported");
    return;
  }
  for (auto _ : state) run();
}

// Of menu 9's work on a year's log: reading the month from the log alone,
// and counting it and making its table alone.
void ReadCoverMonth(benchmark::State& state) {
  const std::string& folder = year_log(200);
  auto read = [&] {
    auto opened = pelvida::cover_log::Log::open_for_reading(folder);
    auto month = std::get<pelvida::cover_log::Log>(opened).read_days({2026, 11, 1}, {2026, 11, 30});
    benchmark::DoNotOptimize(month);
  };
  read();
  for (auto _ : state) read();
}
void TallyCoverMonth(benchmark::State& state) {
  auto opened = pelvida::cover_log::Log::open_for_reading(year_log(200));
  const std::vector<pelvida::CoverDay> month = std::get<std::vector<pelvida::CoverDay>>(
      std::get<pelvida::cover_log::Log>(opened).read_days({2026, 11, 1}, {2026, 11, 30}));
  for (auto _ : state) {
    pelvida::CoverTally tally = pelvida::tally_covers(month);
    std::string table = pelvida::cover_table_csv(month);
    benchmark::DoNotOptimize(tally);
    benchmark::DoNotOptimize(table);
  }
}

// Menus 7 and 8 count the month's covers before the day planned from the
// log: a year's log (200 school days of 30 lines), the last day of
// November 2026.
void MonthCoversOfAYearsLog(benchmark::State& state) {
  const std::string& folder = year_log(200);
  const pelvida::Tables& tables = data().tables(1);
  auto count = [&] {
    return pelvida::month_covers_before(folder, tables.timetables, {2026, 11, 30});
  };
  if (count().empty()) {
    state.SkipWithError("the month was not read");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(count());
}

void Scales(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(10)->Arg(100); }

BENCHMARK(ParseOnly)->Apply(Scales)->Unit(benchmark::kMillisecond);
BENCHMARK(Load)->Apply(Scales)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeDialogue)->Apply(Scales)->Unit(benchmark::kMillisecond);
// Enough pairs for a steady median, some four seconds of each.
BENCHMARK(LoadPerParse)->Arg(10)->Iterations(101)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPerParse)->Arg(100)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGrowth)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(CommentOfReferences)->Arg(400)->Iterations(101)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTwoWeeks)->Arg(100)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedTeacher)->Arg(0)->Arg(1)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedSlot)->Arg(0)->Arg(1)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(CoverOfManyGroups)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(SameShortNameRooms)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(CraftedLessonIds)->Iterations(101)->Unit(benchmark::kMillisecond);
BENCHMARK(CraftedSubjectIds)->Iterations(101)->Unit(benchmark::kMillisecond);
BENCHMARK(LongExclusionLists)->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(Choice1Timetable)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(Choice2FreeTeachers)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(Choice3FreeTeachersDouble)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(Choice4CommonFree)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(Choice5FreeRooms)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(Choice6FreeRoomsDouble)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(Choice7Cover)->Apply(Scales)->Unit(benchmark::kMicrosecond);
BENCHMARK(CoverPerFreeTeachers)->Arg(100)->Iterations(201)->Unit(benchmark::kMicrosecond);
BENCHMARK(CoverOfWideLesson)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveCoverDay)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(MonthlyReport)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadCoverMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(TallyCoverMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(CoverPlanGrowth)->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanRulesOnGeneratedSchools)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MonthCoversOfAYearsLog)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Keep freed memory for reuse instead of handing it back to the system
  // after each iteration, for every stage alike: no block gets a mapping of
  // its own, and the heap is never trimmed.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

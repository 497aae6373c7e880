#include "record_day.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar.h"
#include "code_list.h"
#include "cover_day.h"
#include "cover_dialogue.h"
#include "cover_log.h"
#include "cover_plan.h"
#include "cover_record.h"
#include "cover_sheet.h"
#include "days.h"
#include "platform/file.h"
#include "platform/unicode.h"
#include "teacher_lookup.h"
#include "util.h"

namespace pelvida {

namespace {

// What every step of the record works with.
struct Recording {
  const Tables& tables;
  LazyCoverIndex& index;
  const std::string& folder;  // the record folder: the log and the sheets
  console::Console& console;
  const clock::Now& now;
};

// The day being recorded: what the questions have settled, and what a
// change is checked against.
struct DayRecord {
  Date date;
  int nap_idx = 0;
  int week = 0;
  std::vector<std::uint32_t> absent;  // the absent teachers (places)
  std::vector<CoverLine> lines;
  std::optional<CoverDay> saved;  // what the log held of the day when it was read
  bool log_readable = true;       // else the day is shown, and not saved
};

// Step 1: the school day asked for, a date of the calendar; nullopt once it
// is reported.
std::optional<Date> ask_calendar_date(const Recording& rec) {
  console::Console& console = rec.console;
  console::OfferedCompletions offered(console, {"ma", "holnap"}, "dates");
  const std::string line = ask(console, "Melyik napra? (ma, holnap vagy dátum, pl. 2026-12-17) ");
  std::ostream& out = console.out();
  std::optional<Date> date;
  const std::optional<int> from_today = days_from_today(line);
  if (console.line_was_cut()) {
    // A cut line names no day.
  } else if (from_today) {
    const std::optional<Date> today = date_of(rec.now());
    if (!today) {
      out << "HIBA!\n" << kNoDateReport << "\n";
      return std::nullopt;
    }
    date = add_days(*today, *from_today);
  } else {
    const std::variant<Date, DateProblem> read = read_date(line);
    if (const Date* found = std::get_if<Date>(&read)) {
      date = *found;
    } else if (std::get<DateProblem>(read) == DateProblem::kNoSuchDay) {
      out << "HIBA!\nNincs ilyen nap a naptárban: " << printable_text(line) << ".\n";
      return std::nullopt;
    }
  }
  if (!date) {
    out << "HIBA!\nA nap: ma, holnap vagy egy dátum, például 2026-12-17.\n";
    return std::nullopt;
  }
  if (weekday_of(*date) >= kDays) {
    out << "HIBA!\n" << kWeekendReport << "\n";
    return std::nullopt;
  }
  return date;
}

// Step 2: the day asked for, its week, and what the log holds of it; a log
// that cannot be read is reported, and the day can still be planned.
std::optional<DayRecord> open_day(const Recording& rec) {
  const std::optional<Date> date = ask_calendar_date(rec);
  if (!date) return std::nullopt;
  const std::optional<int> week = choose_week(rec.tables, *date, rec.console);
  if (!week) return std::nullopt;
  DayRecord day;
  day.date = *date;
  day.nap_idx = weekday_of(*date);
  day.week = *week;
  std::ostream& out = rec.console.out();
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(rec.folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    day.log_readable = false;
    return day;
  }
  cover_log::Read<std::optional<CoverDay>> read = std::get<cover_log::Log>(opened).read_day(*date);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&read)) {
    out << "HIBA!\n" << failure->message << "\n";
    day.log_readable = false;
    return day;
  }
  day.saved = std::move(std::get<std::optional<CoverDay>>(read));
  return day;
}

// The day's heading: its long date, and its week in a timetable of several.
std::string day_heading(const Recording& rec, const DayRecord& day) {
  const std::string label = week_label(rec.tables, day.week);
  return long_date_text(day.date) + (label.empty() ? "" : ", hét: " + label);
}

// Step 3: a saved day shown, with the time of its save, and its lines taken
// for changing.
void show_saved_day(const Recording& rec, DayRecord& day) {
  // When it was saved, to the minute ("2026-12-15 10:05").
  rec.console.out() << "\nMár mentve: " << day_heading(rec, day) << " ("
                    << printable_text(day.saved->saved_at.substr(0, 16)) << ")\n";
  day.lines = day.saved->lines;
  print_cover_lines(rec.console, day.nap_idx, day.lines, true);
}

// Step 4: whether to start the saved day again: "i" or "n", asked until one
// comes.
bool ask_start_again(console::Console& console) {
  while (true) {
    const std::string answer = ascii_lower(ask(console, "Újrakezded? (i/n) "));
    if (answer == "i") return true;
    if (answer == "n") return false;
    console.out() << "HIBA!\nÍrd be: i (igen) vagy n (nem).\n";
  }
}

// Step 5, for a saved day kept: its absent are those its lines name.
void take_absent_from_lines(const Tables& tables, DayRecord& day) {
  for (const CoverLine& line : day.lines)
    for (const std::string& code : line.absent) {
      const std::size_t place = tables.timetables.place_of(code);
      if (place < tables.timetables.size() &&
          std::find(day.absent.begin(), day.absent.end(), place) == day.absent.end())
        day.absent.push_back(static_cast<std::uint32_t>(place));
    }
}

// Step 5, for a day planned anew: asks who is absent, answers as menu 7
// does and takes its plan, numbered, for the day's lines. False once the
// question is reported.
bool plan_day(const Recording& rec, DayRecord& day) {
  std::optional<std::vector<std::uint32_t>> absent;
  {
    console::OfferedCompletions offered(rec.console, teacher_codes(rec.tables.timetables),
                                        "teacher codes");
    absent = ask_absent_teachers(rec.tables, rec.console);
  }
  if (!absent) return false;
  const DayToCover planned = gather_cover_day(rec.tables, rec.index.get(),
                                              CoverQuestion{*absent, day.nap_idx, day.week});
  print_cover_lessons(rec.tables, planned, week_label(rec.tables, day.week), rec.console);
  day.absent = std::move(*absent);
  day.lines = record_lines(rec.tables, planned, choose_substitutes(planned));
  if (!day.lines.empty()) {
    rec.console.out() << "\nJavasolt helyettesítők:\n";
    print_cover_lines(rec.console, day.nap_idx, day.lines, true);
  }
  print_left_out(rec.console, rec.tables.kivetelek.tanarok);
  return true;
}

// Whether `teacher` teaches the subject of `line`, whatever its classes.
bool teaches_subject_of(const CoverIndex& index, const CoverLine& line, std::uint32_t teacher) {
  const Fit fit = index.fits({}, index.subject_key(line.subject))[teacher];
  return fit == Fit::kSubjectAndClass || fit == Fit::kSubject;
}

// Applies a typed change ("2 KOV", "3 elmarad") to `day` and tells whether
// it did; prints why not, and changes nothing, when it cannot be made.
bool change_line(const Recording& rec, const std::string& typed, DayRecord& day) {
  std::ostream& out = rec.console.out();
  const std::size_t space = typed.find(' ');
  const std::string number = typed.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : typed.substr(space + 1);
  if (number.empty() || number.size() > 4 ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      rest.empty()) {
    out << "HIBA!\nÍgy add meg: a sor száma és a helyettes kódja (2 KOV), vagy: 3 elmarad.\n";
    return false;
  }
  const std::size_t n = std::stoul(number);
  if (n < 1 || n > day.lines.size()) {
    out << "HIBA!\nNincs " << number << ". sor.\n";
    return false;
  }
  CoverLine& line = day.lines[n - 1];
  if (ascii_lower(rest) == "elmarad") {
    line.kind = CoverLine::Kind::kCancelled;
    line.substitute.clear();
    line.qualified = false;
    return true;
  }
  const Tables& tables = rec.tables;
  const std::string code = unicode::to_upper(rest);
  const std::string* key = find_teacher(tables.timetables, tables.teacher_lookup, code);
  if (key == nullptr) {
    out << unknown_teacher_report(code);
    return false;
  }
  const auto teacher = static_cast<std::uint32_t>(tables.timetables.place_of(*key));
  const int ora_idx = line.period - 1;
  const std::string shown = printable_text(*key);
  if (std::find(day.absent.begin(), day.absent.end(), teacher) != day.absent.end()) {
    out << "HIBA!\n" << shown << " aznap hiányzik.\n";
    return false;
  }
  if (tables.timetables.nth_value(teacher)[day.nap_idx][ora_idx].in_week(day.week).taken()) {
    out << "HIBA!\n" << shown << " ebben az órában tanít.\n";
    return false;
  }
  for (std::size_t other = 0; other < day.lines.size(); ++other) {
    const CoverLine& busy = day.lines[other];
    if (other != n - 1 && busy.period == line.period && busy.kind == CoverLine::Kind::kCover &&
        busy.substitute == *key) {
      out << "HIBA!\n" << shown << " ebben az órában már helyettesít: " << other + 1 << ". sor.\n";
      return false;
    }
  }
  line.kind = CoverLine::Kind::kCover;
  line.substitute = *key;
  line.qualified = teaches_subject_of(rec.index.get(), line, teacher);
  return true;
}

// Step 7: saves `day` into the log and writes its sheet; says what became
// of it.
void save_day(const Recording& rec, const DayRecord& day) {
  std::ostream& out = rec.console.out();
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_writing(rec.folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  cover_log::Log& log = std::get<cover_log::Log>(opened);
  if (std::optional<cover_log::Failure> failure = log.save_day({day.date, day.lines, {}})) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  out << "Elmentve: " << long_date_text(day.date) << ", " << day.lines.size() << " sor.\n";
  // The sheet shows the day as the log holds it now, with the time of the
  // save (another machine may have saved it again since), else as this
  // save wrote it.
  cover_log::Read<std::optional<CoverDay>> saved = log.read_day(day.date);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&saved)) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  const std::optional<CoverDay>& now_saved = std::get<std::optional<CoverDay>>(saved);
  const CoverDay written = now_saved ? *now_saved : CoverDay{day.date, day.lines, {}};
  const std::string sheet = rec.folder + "/" + sheet_file_name(day.date);
  if (std::optional<file::WriteFailure> failure =
          file::write_file(sheet, cover_sheet_html(written))) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  out << "A nyomtatható lap: " << sheet << "\n";
}

// Step 6: takes changes until Enter (then step 7, the save) or "0" (leave).
void edit_and_save(const Recording& rec, DayRecord& day) {
  console::Console& console = rec.console;
  std::vector<std::string> words = teacher_codes(rec.tables.timetables);
  words.push_back("elmarad");
  console::OfferedCompletions offered(console, std::move(words), "changes");
  while (true) {
    const std::string typed =
        ask(console, "Módosítás (pl. 2 KOV, 3 elmarad), Enter: mentés, 0: mégse ");
    if (typed == "0") {
      console.out() << "Nem mentettem el.\n";
      return;
    }
    if (typed.empty()) {
      const auto open = std::find_if(day.lines.begin(), day.lines.end(), [](const CoverLine& l) {
        return l.kind == CoverLine::Kind::kCover && l.substitute.empty();
      });
      if (open == day.lines.end()) {
        save_day(rec, day);
        return;
      }
      const std::size_t n = static_cast<std::size_t>(open - day.lines.begin()) + 1;
      console.out() << "HIBA!\n" << n << ". sor: nincs helyettes; adj meg valakit (" << n
                    << " KOD), vagy: " << n << " elmarad.\n";
      continue;
    }
    if (console.line_was_cut()) {
      console.out()
          << "HIBA!\nÍgy add meg: a sor száma és a helyettes kódja (2 KOV), vagy: 3 elmarad.\n";
      continue;
    }
    if (change_line(rec, typed, day)) {
      console.out() << "\n";
      print_cover_lines(console, day.nap_idx, day.lines, true);
    }
  }
}

}  // namespace

void helyettesitesek_rogzitese(const Tables& tables, LazyCoverIndex& index,
                               const std::string& record_folder, console::Console& console,
                               const clock::Now& now) {
  const Recording rec{tables, index, record_folder, console, now};
  std::optional<DayRecord> day = open_day(rec);
  if (!day) return;
  if (day->saved) {
    show_saved_day(rec, *day);
    if (!ask_start_again(console)) {
      take_absent_from_lines(tables, *day);
      edit_and_save(rec, *day);
      return;
    }
  }
  if (!plan_day(rec, *day)) return;
  // A day without lessons to cover is saved only in place of one saved.
  if (day->lines.empty() && !day->saved) return;
  if (!day->log_readable) {
    console.out() << "A napló nem olvasható, ezért ez a nap most nem menthető.\n";
    return;
  }
  console.out() << "\n";
  edit_and_save(rec, *day);
}

}  // namespace pelvida

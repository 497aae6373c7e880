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
#include "month_covers.h"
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

// The day being recorded: what a save writes, and what it was shown
// against.
struct DayRecord {
  // The date, who is away and which classes, and the lines (saved_at and
  // revision are the log's, not read by a save).
  CoverDay day;
  int nap_idx = 0;
  int week = 0;
  // What the log held of the day when it was read: what a change starts
  // from, and what a save must still find there.
  std::optional<CoverDay> saved;
  bool log_readable = true;  // else the day is shown, and not saved
};

// ---------------------------------------------------------------------------
// Reading the day

// The school day asked for, a date of the calendar: "ma", "holnap", a
// weekday's name (the nearest such day from today on), or a date; nullopt
// once it is reported. The clock is read once.
std::optional<Date> ask_calendar_date(const Recording& rec) {
  console::Console& console = rec.console;
  console::OfferedCompletions offered(
      console, {"ma", "holnap", "hétfő", "kedd", "szerda", "csütörtök", "péntek"}, "dates");
  const std::string line =
      ask(console, "Melyik napra? (ma, holnap, hétfő ... péntek vagy dátum, pl. 2026-12-17) ");
  std::ostream& out = console.out();
  std::optional<Date> date;
  const std::optional<int> from_today = days_from_today(line);
  const std::optional<int> weekday = weekday_of_name(line);
  if (console.line_was_cut()) {
    // A cut line names no day.
  } else if (from_today || weekday) {
    const std::optional<Date> today = date_of(rec.now());
    if (!today) {
      out << "HIBA!\n" << kNoDateReport << "\n";
      return std::nullopt;
    }
    date = add_days(*today, from_today ? *from_today : (*weekday - weekday_of(*today) + 7) % 7);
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
    out << "HIBA!\nA nap: ma, holnap, a hét egy napja (hétfő ... péntek) vagy egy dátum, "
           "például 2026-12-17.\n";
    return std::nullopt;
  }
  if (weekday_of(*date) >= kDays) {
    out << "HIBA!\n" << kWeekendReport << "\n";
    return std::nullopt;
  }
  return date;
}

// Reads what the log holds of the record's day into `record.saved`; a log
// that cannot be read is reported, and the day can still be planned.
void read_saved_day(const Recording& rec, DayRecord& record) {
  std::ostream& out = rec.console.out();
  record.saved.reset();
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(rec.folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    record.log_readable = false;
    return;
  }
  cover_log::Read<std::optional<CoverDay>> read =
      std::get<cover_log::Log>(opened).read_day(record.day.date);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&read)) {
    out << "HIBA!\n" << failure->message << "\n";
    record.log_readable = false;
    return;
  }
  record.saved = std::move(std::get<std::optional<CoverDay>>(read));
}

// The day asked for, its week, and what the log holds of it.
std::optional<DayRecord> open_day(const Recording& rec) {
  const std::optional<Date> date = ask_calendar_date(rec);
  if (!date) return std::nullopt;
  const std::optional<int> week = choose_week(rec.tables, *date, rec.console);
  if (!week) return std::nullopt;
  DayRecord record;
  record.day.date = *date;
  record.nap_idx = weekday_of(*date);
  record.week = *week;
  read_saved_day(rec, record);
  return record;
}

// The day's heading: its long date, and its week in a timetable of several.
std::string day_heading(const Recording& rec, const DayRecord& record) {
  const std::string label = week_label(rec.tables, record.week);
  return long_date_text(record.day.date) + (label.empty() ? "" : ", hét: " + label);
}

// The record's lines as they stand to the saved day's: new and changed ones
// marked; all unmarked when nothing is saved.
std::vector<CoverLine> marked(const DayRecord& record) {
  if (record.saved) return marked_lines(record.saved->lines, record.day.lines);
  std::vector<CoverLine> lines = record.day.lines;
  for (CoverLine& line : lines) line.mark = CoverLine::Mark::kSame;
  return lines;
}

// Prints the record's lines, numbered from 1, marked against the saved day.
void print_lines(const Recording& rec, const DayRecord& record) {
  print_cover_lines(rec.console, record.nap_idx, marked(record), true);
}

// ---------------------------------------------------------------------------
// Who is away

// The question of the record's day: its colleagues and classes away that
// the timetable knows (a saved day may name some it no longer does).
CoverQuestion question_of(const Recording& rec, const DayRecord& record) {
  CoverQuestion question;
  question.nap_idx = record.nap_idx;
  question.week = record.week;
  const Timetables& timetables = rec.tables.timetables;
  for (const AwayTeacher& away : record.day.away) {
    const std::size_t place = timetables.place_of(away.code);
    if (place < timetables.size())
      question.absent.push_back({static_cast<std::uint32_t>(place), away.periods});
  }
  const CoverIndex& index = rec.index.get();
  for (const AwayClass& away : record.day.classes_away) {
    CoverIndex::TextKey key = index.class_key(away.name);
    if (key == CoverIndex::kNoText) key = index.class_key_in_any_case(away.name);
    if (key != CoverIndex::kNoText) question.classes_away.push_back({key, away.periods});
  }
  return question;
}

// Adds `more` to `list`: one named there already is away from the earliest
// of its two first periods to the latest of its two last ones.
template <typename Away>
void add_away(std::vector<Away>& list, const std::vector<Away>& more, auto same_one) {
  for (const Away& added : more) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const Away& there) { return same_one(there, added); });
    if (found == list.end()) {
      list.push_back(added);
      continue;
    }
    found->periods.first = std::min(found->periods.first, added.periods.first);
    found->periods.last = std::max(found->periods.last, added.periods.last);
  }
}

// The colleagues away all day on the last day saved before the record's,
// that the timetable knows; nullopt when there are none.
std::optional<AwayOffer> week_offer(const Recording& rec, const DayRecord& record) {
  if (!record.log_readable) return std::nullopt;
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(rec.folder);
  if (!std::holds_alternative<cover_log::Log>(opened)) return std::nullopt;
  cover_log::Read<std::optional<CoverDay>> last =
      std::get<cover_log::Log>(opened).read_last_day_before(record.day.date);
  if (!std::holds_alternative<std::optional<CoverDay>>(last)) return std::nullopt;
  const std::optional<CoverDay>& before = std::get<std::optional<CoverDay>>(last);
  if (!before) return std::nullopt;
  AwayOffer offer{{}, before->date};
  for (const AwayTeacher& away : before->away) {
    const std::size_t place = rec.tables.timetables.place_of(away.code);
    if (away.periods.whole_day() && place < rec.tables.timetables.size())
      offer.teachers.push_back(static_cast<std::uint32_t>(place));
  }
  if (offer.teachers.empty()) return std::nullopt;
  return offer;
}

// ---------------------------------------------------------------------------
// Planning

// Asks who is away (offering those away all week) and answers as menu 7
// does, its plan numbered, which becomes the record's lines. False for "0".
bool plan_anew(const Recording& rec, DayRecord& record) {
  // A day not saved yet is named, so that a day typed by its weekday's
  // name shows its date.
  if (!record.saved) rec.console.out() << "\nÚj nap: " << day_heading(rec, record) << "\n";
  std::optional<TypedAway> away =
      ask_who_is_away_until_known(rec.tables, rec.index, week_offer(rec, record), rec.console);
  if (!away) return false;
  const CoverQuestion question{std::move(away->teachers), std::move(away->classes),
                               record.nap_idx, record.week};
  const CoverIndex& index = rec.index.get();
  record.day.away = away_teachers(rec.tables, question);
  record.day.classes_away = away_classes(index, question);
  print_away_unless_all_day(rec.tables, index, question, rec.console);
  const DayToCover planned = list_cover_lessons(rec.tables, index, question,
                                                week_label(rec.tables, record.week), rec.console);
  PlanContext context;
  context.month_covers = month_covers_before(rec.folder, rec.tables.timetables, record.day.date);
  record.day.lines = record_lines(rec.tables, planned, choose_substitutes(planned, context));
  if (!record.day.lines.empty()) {
    rec.console.out() << "\nJavasolt helyettesítők:\n";
    print_lines(rec, record);
  }
  print_left_out(rec.console, rec.tables.kivetelek.tanarok);
  return true;
}

// Whether the colleague `code` is in at period `period`, by `day`; a code
// the timetable does not know is taken for one in.
bool is_in_then(const Recording& rec, const DayToCover& day, const std::string& code, int period) {
  const std::size_t place = rec.tables.timetables.place_of(code);
  return place >= rec.tables.timetables.size() ||
         day.is_in(static_cast<std::uint32_t>(place), period - 1);
}

// Asks who else is away and adds their lessons to the saved lines, which
// stay as they were: only a line whose colleague is now away then is given
// another, and the new lines are planned with the saved colleagues busy.
// Who is away is shown, then the newly absent's lessons with who is free
// then, then the lines, new and changed ones marked. False for "0".
bool add_absent(const Recording& rec, DayRecord& record) {
  std::optional<TypedAway> more =
      ask_who_is_away_until_known(rec.tables, rec.index, std::nullopt, rec.console);
  if (!more) return false;
  const CoverIndex& index = rec.index.get();
  // The newly absent, whose lessons are shown with who is free then.
  std::vector<char> newly_absent(rec.tables.timetables.size(), 0);
  {
    const CoverQuestion added{std::move(more->teachers), std::move(more->classes),
                              record.nap_idx, record.week};
    for (const Absence& absence : added.absent) newly_absent[absence.teacher] = 1;
    add_away(record.day.away, away_teachers(rec.tables, added),
             [](const AwayTeacher& a, const AwayTeacher& b) { return a.code == b.code; });
    add_away(record.day.classes_away, away_classes(index, added),
             [](const AwayClass& a, const AwayClass& b) { return a.name == b.name; });
  }
  rec.console.out() << "\n";
  print_who_is_away(rec.console, record.day.away, record.day.classes_away);
  const DayToCover planned =
      list_cover_lessons(rec.tables, index, question_of(rec, record),
                         week_label(rec.tables, record.week), rec.console,
                         [&](std::uint32_t teacher) { return newly_absent[teacher] != 0; });
  std::vector<PlanLine> plan = plan_lines(planned);
  const std::vector<CoverLine> fresh = record_lines(rec.tables, planned, plan);

  // Each plan line's saved line: the same period and lesson, in order.
  const std::vector<CoverLine>& saved = record.day.lines;
  const std::vector<std::optional<std::size_t>> saved_of = matching_lines(saved, fresh);
  std::vector<char> matched(saved.size(), 0);
  for (const std::optional<std::size_t>& s : saved_of)
    if (s) matched[*s] = 1;
  // What each saved line keeps: a line of a cover or merge whose colleague
  // is in then keeps the colleague; a cancelled line and one of classes
  // away stay; a held line stays held while one of its colleagues is in. A
  // line whose classes are away now needs nobody any more.
  std::vector<char> kept(plan.size(), 0);
  const Timetables& timetables = rec.tables.timetables;
  for (std::size_t p = 0; p < plan.size(); ++p) {
    if (!saved_of[p]) continue;
    const CoverLine& line = saved[*saved_of[p]];
    if (plan[p].classes_away && line.kind != CoverLine::Kind::kClassAway) continue;
    switch (line.kind) {
      case CoverLine::Kind::kCover:
      case CoverLine::Kind::kMerged:
        if (!is_in_then(rec, planned, line.substitute, line.period)) break;
        kept[p] = 1;
        plan[p].pinned = true;
        plan[p].holders.clear();
        plan[p].classes_away = false;
        if (const std::size_t place = timetables.place_of(line.substitute);
            place < timetables.size() && line.kind == CoverLine::Kind::kCover)
          plan[p].substitute = static_cast<std::uint32_t>(place);
        break;
      case CoverLine::Kind::kHeldByColleague:
        kept[p] = !plan[p].holders.empty();
        plan[p].pinned = kept[p];
        break;
      case CoverLine::Kind::kCancelled:
      case CoverLine::Kind::kClassAway:
        kept[p] = 1;
        plan[p].pinned = true;
        plan[p].holders.clear();
        break;
    }
  }
  // The saved lines the plan no longer lists keep their colleagues busy.
  PlanContext context;
  context.month_covers = month_covers_before(rec.folder, timetables, record.day.date);
  for (std::size_t s = 0; s < saved.size(); ++s) {
    if (matched[s] || saved[s].kind != CoverLine::Kind::kCover) continue;
    const std::size_t place = timetables.place_of(saved[s].substitute);
    if (place < timetables.size())
      context.kept_covers.push_back({static_cast<std::uint32_t>(place), saved[s].period - 1});
  }
  choose_substitutes(planned, plan, context);
  std::vector<CoverLine> chosen = record_lines(rec.tables, planned, plan);

  // The lines by period: the plan's, a kept one as it was saved (with the
  // absent and colleagues who hold it as they are now), then the saved ones
  // the plan no longer lists.
  std::vector<CoverLine> lines;
  for (std::size_t p = 0; p < plan.size(); ++p) {
    if (!kept[p]) {
      // A saved line given to another keeps its note.
      if (saved_of[p]) chosen[p].note = saved[*saved_of[p]].note;
      lines.push_back(std::move(chosen[p]));
      continue;
    }
    CoverLine line = saved[*saved_of[p]];
    line.absent = chosen[p].absent;
    if (line.kind == CoverLine::Kind::kHeldByColleague) line.holders = chosen[p].holders;
    lines.push_back(std::move(line));
  }
  for (std::size_t s = 0; s < saved.size(); ++s)
    if (!matched[s]) lines.push_back(saved[s]);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const CoverLine& a, const CoverLine& b) { return a.period < b.period; });
  record.day.lines = std::move(lines);
  rec.console.out() << "\n";
  print_lines(rec, record);
  return true;
}

// ---------------------------------------------------------------------------
// Changing the lines

// How to type a change, said after one typed wrong.
constexpr std::string_view kChangeHelp =
    "HIBA!\nÍgy add meg: a sor száma és a helyettes kódja (2 KOV), vagy: 3 elmarad, 4 +KOV "
    "(összevonás), 2 megj: szöveg.\n";

// Whether `teacher` teaches the subject of `line`, whatever its classes.
bool teaches_subject_of(const CoverIndex& index, const CoverLine& line, std::uint32_t teacher) {
  const Fit fit = index.fits({}, index.subject_key(line.subject))[teacher];
  return fit == Fit::kSubjectAndClass || fit == Fit::kSubject;
}

// Gives line `n` (from 1) to `code` ("2 KOV"), or merges its class into
// the lesson `code` teaches then ("4 +KOV"), and tells whether it did;
// prints why not, and changes nothing, when it cannot be made.
bool give_line(const Recording& rec, DayRecord& record, std::size_t n, std::string_view typed,
               bool merge) {
  std::ostream& out = rec.console.out();
  const Tables& tables = rec.tables;
  const std::string code = unicode::to_upper(typed);
  const std::string* key = find_teacher(tables.timetables, tables.teacher_lookup, code);
  if (key == nullptr) {
    out << unknown_teacher_report(code);
    return false;
  }
  const auto teacher = static_cast<std::uint32_t>(tables.timetables.place_of(*key));
  CoverLine& line = record.day.lines[n - 1];
  const int ora_idx = line.period - 1;
  const std::string shown = printable_text(*key);
  const DayToCover day = teachers_of_day(tables, rec.index.get(), question_of(rec, record));
  if (!day.is_in(teacher, ora_idx)) {
    out << "HIBA!\n"
        << shown << (day.away[teacher] == PeriodRange{}.mask() ? " aznap hiányzik." : " ekkor nincs bent.")
        << "\n";
    return false;
  }
  const bool teaching = (day.taken[teacher] >> ora_idx & 1) != 0;
  if (merge && !teaching) {
    out << "HIBA!\n" << shown << " ebben az órában szabad; így add meg: " << n << " " << shown << ".\n";
    return false;
  }
  if (!merge && teaching) {
    out << "HIBA!\n" << shown << " ebben az órában tanít.\n";
    return false;
  }
  for (std::size_t other = 0; other < record.day.lines.size(); ++other) {
    const CoverLine& busy = record.day.lines[other];
    if (other != n - 1 && busy.period == line.period && busy.kind == CoverLine::Kind::kCover &&
        busy.substitute == *key) {
      out << "HIBA!\n" << shown << " ebben az órában már helyettesít: " << other + 1 << ". sor.\n";
      return false;
    }
  }
  line.kind = merge ? CoverLine::Kind::kMerged : CoverLine::Kind::kCover;
  line.substitute = *key;
  line.holders.clear();
  line.qualified = teaches_subject_of(rec.index.get(), line, teacher);
  return true;
}

// Applies a typed change ("2 KOV", "3 elmarad", "4 +KOV", "2 megj: terem
// 105") to the record and tells whether it did; prints why not, and
// changes nothing, when it cannot be made.
bool change_line(const Recording& rec, const std::string& typed, DayRecord& record) {
  std::ostream& out = rec.console.out();
  const std::size_t space = typed.find(' ');
  const std::string number = typed.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : typed.substr(space + 1);
  const std::optional<long> n = whole_number(number, 9999);
  if (!n || number.size() > 4 || rest.empty()) {
    out << kChangeHelp;
    return false;
  }
  if (*n < 1 || static_cast<std::size_t>(*n) > record.day.lines.size()) {
    out << "HIBA!\nNincs " << number << ". sor.\n";
    return false;
  }
  CoverLine& line = record.day.lines[*n - 1];
  if (ascii_lower(rest).starts_with("megj:")) {
    std::string_view note = std::string_view(rest).substr(5);
    while (note.starts_with(' ')) note.remove_prefix(1);
    while (note.ends_with(' ')) note.remove_suffix(1);
    line.note = note;
    return true;
  }
  if (ascii_lower(rest) == "elmarad") {
    line.kind = CoverLine::Kind::kCancelled;
    line.substitute.clear();
    line.holders.clear();
    line.qualified = false;
    return true;
  }
  if (rest.starts_with('+')) return give_line(rec, record, *n, rest.substr(1), true);
  return give_line(rec, record, *n, rest, false);
}

// What became of the record's changes.
enum class Ending {
  kSaved,
  kLeft,              // "0", or a save that failed: nothing more to do
  kChangedMeanwhile,  // another machine saved or deleted the day: show it again
};

// Tells, after a save or a deletion refused, what the log holds now, and
// reads it into the record.
Ending changed_meanwhile(const Recording& rec, DayRecord& record, std::string_view doing) {
  read_saved_day(rec, record);
  std::ostream& out = rec.console.out();
  out << "HIBA!\nEzt a napot közben máshol ";
  if (record.saved)
    out << "újra mentették (" << printable_text(record.saved->saved_at.substr(0, 16)) << ")";
  else
    out << "törölték";
  out << ", ezért " << doing << ". Így áll most:\n";
  return Ending::kChangedMeanwhile;
}

// Saves the record into the log and writes its sheet; says what became of
// it.
Ending save_day(const Recording& rec, DayRecord& record) {
  std::ostream& out = rec.console.out();
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_writing(rec.folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    return Ending::kLeft;
  }
  cover_log::Log& log = std::get<cover_log::Log>(opened);
  CoverDay to_save = record.day;
  to_save.lines = marked(record);
  const cover_log::Read<cover_log::Outcome> outcome =
      log.save_day(to_save, record.saved ? record.saved->revision : 0);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&outcome)) {
    out << "HIBA!\n" << failure->message << "\n";
    return Ending::kLeft;
  }
  if (std::get<cover_log::Outcome>(outcome) == cover_log::Outcome::kChangedMeanwhile)
    return changed_meanwhile(rec, record, "nem mentettem el");
  out << "Elmentve: " << long_date_text(to_save.date) << ", " << to_save.lines.size() << " sor.\n";
  // The sheet shows the day as the log holds it now, with the time of the
  // save (another machine may have saved it again since), else as this
  // save wrote it.
  cover_log::Read<std::optional<CoverDay>> saved = log.read_day(to_save.date);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&saved)) {
    out << "HIBA!\n" << failure->message << "\n";
    return Ending::kSaved;
  }
  const std::optional<CoverDay>& now_saved = std::get<std::optional<CoverDay>>(saved);
  const std::string sheet = rec.folder + "/" + sheet_file_name(to_save.date);
  if (std::optional<file::WriteFailure> failure =
          file::write_file(sheet, cover_sheet_html(now_saved ? *now_saved : to_save,
                                                    rec.tables.period_times))) {
    out << "HIBA!\n" << failure->message << "\n";
    return Ending::kSaved;
  }
  out << "A nyomtatható lap: " << sheet << "\n";
  return Ending::kSaved;
}

// Takes changes until Enter, which saves, or "0", which leaves.
Ending edit_and_save(const Recording& rec, DayRecord& record) {
  console::Console& console = rec.console;
  std::vector<std::string> words = teacher_codes(rec.tables.timetables);
  words.push_back("elmarad");
  words.push_back("megj:");
  console::OfferedCompletions offered(console, std::move(words), "changes");
  while (true) {
    const std::string typed = ask(
        console, "Módosítás (2 KOV, 3 elmarad, 4 +SZA, 2 megj: ...), Enter: mentés, 0: mégse ");
    if (typed == "0") {
      console.out() << "Nem mentettem el.\n";
      return Ending::kLeft;
    }
    if (typed.empty()) {
      const std::vector<CoverLine>& lines = record.day.lines;
      const auto open = std::find_if(lines.begin(), lines.end(), [](const CoverLine& l) {
        return l.kind == CoverLine::Kind::kCover && l.substitute.empty();
      });
      if (open == lines.end()) return save_day(rec, record);
      const std::size_t n = static_cast<std::size_t>(open - lines.begin()) + 1;
      console.out() << "HIBA!\n" << n << ". sor: nincs helyettes; adj meg valakit (" << n
                    << " KOD), vagy: " << n << " elmarad.\n";
      continue;
    }
    if (console.line_was_cut()) {
      console.out() << kChangeHelp;
      continue;
    }
    if (change_line(rec, typed, record)) {
      console.out() << "\n";
      print_lines(rec, record);
    }
  }
}

// ---------------------------------------------------------------------------
// A saved day

// Shows the saved day: when it was saved, who was away, its lines.
void show_saved_day(const Recording& rec, const DayRecord& record) {
  const CoverDay& saved = *record.saved;
  // When it was saved, to the minute ("2026-12-15 10:05").
  rec.console.out() << "\nMár mentve: " << day_heading(rec, record) << " ("
                    << printable_text(saved.saved_at.substr(0, 16)) << ")\n";
  print_who_is_away(rec.console, saved.away, saved.classes_away);
  print_cover_lines(rec.console, record.nap_idx, saved.lines, true);
}

// What to do with a saved day.
enum class SavedDayAction { kBack, kChange, kAddAbsent, kStartAgain, kDelete };

// Asks what to do with the saved day until an answer comes.
SavedDayAction ask_saved_day_action(console::Console& console) {
  console::OfferedCompletions offered(console, {"m", "h", "u", "t"}, "saved day");
  while (true) {
    const std::string answer = ascii_lower(ask(
        console,
        "Mit teszel? (m: módosítás, h: hiányzó hozzáadása, u: újrakezdés, t: törlés, Enter: vissza) "));
    if (!console.line_was_cut()) {
      if (answer.empty()) return SavedDayAction::kBack;
      if (answer == "m") return SavedDayAction::kChange;
      if (answer == "h") return SavedDayAction::kAddAbsent;
      if (answer == "u") return SavedDayAction::kStartAgain;
      if (answer == "t") return SavedDayAction::kDelete;
    }
    console.out() << "HIBA!\nÍrd be: m, h, u vagy t, vagy Enter a visszalépéshez.\n";
  }
}

// Whether the user says yes to `prompt`: "i" or "n", asked until one comes.
bool ask_yes(console::Console& console, std::string_view prompt) {
  while (true) {
    const std::string answer = ascii_lower(ask(console, prompt));
    if (answer == "i" && !console.line_was_cut()) return true;
    if (answer == "n" && !console.line_was_cut()) return false;
    console.out() << "HIBA!\nÍrd be: i (igen) vagy n (nem).\n";
  }
}

// Deletes the saved day from the log, and its sheet, once the user says so.
Ending delete_day(const Recording& rec, DayRecord& record) {
  std::ostream& out = rec.console.out();
  if (!ask_yes(rec.console, "Biztosan törlöd a napot? (i/n) ")) {
    out << "Nem töröltem.\n";
    return Ending::kLeft;
  }
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_writing(rec.folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    return Ending::kLeft;
  }
  const cover_log::Read<cover_log::Outcome> outcome =
      std::get<cover_log::Log>(opened).delete_day(record.day.date, record.saved->revision);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&outcome)) {
    out << "HIBA!\n" << failure->message << "\n";
    return Ending::kLeft;
  }
  if (std::get<cover_log::Outcome>(outcome) == cover_log::Outcome::kChangedMeanwhile)
    return changed_meanwhile(rec, record, "nem töröltem");
  out << "Törölve: " << long_date_text(record.day.date) << ".\n";
  const std::string sheet = rec.folder + "/" + sheet_file_name(record.day.date);
  if (std::optional<file::WriteFailure> failure = file::remove_file(sheet))
    out << "HIBA!\n" << failure->message << "\n";
  return Ending::kSaved;
}

}  // namespace

void helyettesitesek_rogzitese(const Tables& tables, LazyCoverIndex& index,
                               const std::string& record_folder, console::Console& console,
                               const clock::Now& now) {
  const Recording rec{tables, index, record_folder, console, now};
  std::optional<DayRecord> record = open_day(rec);
  if (!record) return;
  // Shown again after another machine's save or deletion came in between.
  while (true) {
    // A plan made anew ends with the colleagues left out, a line apart
    // from the changes.
    bool planned = false;
    if (record->saved) {
      show_saved_day(rec, *record);
      switch (ask_saved_day_action(console)) {
        case SavedDayAction::kBack: return;
        case SavedDayAction::kDelete:
          if (delete_day(rec, *record) == Ending::kChangedMeanwhile) continue;
          return;
        case SavedDayAction::kChange:
          record->day = *record->saved;
          break;
        case SavedDayAction::kAddAbsent:
          record->day = *record->saved;
          if (!add_absent(rec, *record)) return;
          break;
        case SavedDayAction::kStartAgain:
          if (!plan_anew(rec, *record)) return;
          planned = true;
          break;
      }
    } else if (!plan_anew(rec, *record)) {
      return;
    } else {
      planned = true;
    }
    if (!record->log_readable) {
      console.out() << "A napló nem olvasható, ezért ez a nap most nem menthető.\n";
      return;
    }
    if (planned) console.out() << "\n";
    if (edit_and_save(rec, *record) != Ending::kChangedMeanwhile) return;
  }
}

}  // namespace pelvida

#include "record_day.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

#include "code_list.h"
#include "cover.h"
#include "cover_sheet.h"
#include "days.h"
#include "cover_log.h"
#include "platform/file.h"
#include "platform/unicode.h"
#include "teacher_lookup.h"
#include "util.h"

namespace pelvida {

namespace {

// Whether a teacher of this fit teaches the lesson's subject.
bool teaches_the_subject(Fit fit) { return fit == Fit::kSubjectAndClass || fit == Fit::kSubject; }

}  // namespace

std::vector<CoverLine> record_lines(const Tables& tables, const DayToCover& day,
                                    const std::vector<PlanLine>& plan) {
  std::vector<CoverLine> lines;
  lines.reserve(plan.size());
  for (const PlanLine& line : plan) {
    const ListedLesson& listed = day.listed[line.listed];
    CoverLine record;
    record.period = listed.ora_idx + 1;
    for (std::uint32_t absent : line.absent)
      record.absent.push_back(tables.timetables.nth_key(absent));
    record.lesson = lesson_text(listed);
    record.cell = listed.cell;
    record.subject = listed.subject;
    record.classes = comma_joined(listed.classes);
    record.rooms = comma_joined(listed.rooms);
    if (!line.holders.empty()) {
      record.kind = CoverLine::Kind::kHeldByColleague;
      record.substitute = some_codes(tables, line.holders);
    } else if (line.substitute) {
      record.substitute = tables.timetables.nth_key(*line.substitute);
      const auto chosen = std::find_if(
          listed.candidates.begin(), listed.candidates.end(),
          [&](const CoverCandidate& c) { return c.teacher == *line.substitute; });
      record.qualified = chosen != listed.candidates.end() && teaches_the_subject(chosen->fit);
    }
    lines.push_back(std::move(record));
  }
  return lines;
}

std::string record_line_text(int nap_idx, const CoverLine& line) {
  std::string text = period_lead(nap_idx, line.period - 1);
  switch (line.kind) {
    case CoverLine::Kind::kCover:
      text += line.substitute.empty() ? "nem maradt szabad tanár"
                                      : printable_text(line.substitute);
      break;
    case CoverLine::Kind::kCancelled:
      text += "elmarad";
      break;
    case CoverLine::Kind::kHeldByColleague:
      text += printable_text(line.substitute) + " tartja";
      break;
  }
  return text + " (" + printable_text(absent_text(line)) + " helyett) - " +
         printable_text(line.lesson);
}

namespace {

// The school day asked for; nullopt once it is reported.
std::optional<Date> ask_date(console::Console& console, const clock::Now& now) {
  console::OfferedCompletions offered(console, {"ma", "holnap"}, "dates");
  const std::string line = ask(console, "Melyik napra? (ma, holnap vagy dátum, pl. 2026-12-17) ");
  std::ostream& out = console.out();
  std::optional<Date> date;
  const std::optional<int> from_today = days_from_today(line);
  if (console.line_was_cut()) {
    // A cut line names no day.
  } else if (from_today) {
    const std::optional<Date> today = date_of(now());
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

// The day being recorded: its lines, and what a change is checked against.
struct Record {
  Date date;
  int nap_idx = 0;
  int week = 0;
  std::vector<std::uint32_t> absent;  // the absent teachers (places)
  std::vector<CoverLine> lines;
};

// Prints the lines, numbered from 1.
void print_lines(console::Console& console, const Record& record) {
  for (std::size_t n = 0; n < record.lines.size(); ++n)
    print_breaking(console, std::to_string(n + 1) + ". " +
                                record_line_text(record.nap_idx, record.lines[n]));
}

// Whether the substitute of a change fits the lesson of `line`: it teaches
// its subject (to its classes or others).
bool qualified_for(const CoverIndex& index, const CoverLine& line, std::uint32_t teacher) {
  std::vector<CoverIndex::TextKey> classes;
  for (std::string_view rest = line.classes; !rest.empty();) {
    const std::size_t comma = rest.find(", ");
    const CoverIndex::TextKey key = index.class_key(rest.substr(0, comma));
    if (key != CoverIndex::kNoText) classes.push_back(key);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
  }
  return teaches_the_subject(index.fits(classes, index.subject_key(line.subject))[teacher]);
}

// Applies a typed change ("2 KOV", "3 elmarad") to `record` and tells
// whether it did; prints why not, and changes nothing, when it cannot be
// made.
bool change_line(const Tables& tables, const CoverIndex& index, const std::string& typed,
                 Record& record, console::Console& console) {
  std::ostream& out = console.out();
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
  if (n < 1 || n > record.lines.size()) {
    out << "HIBA!\nNincs " << number << ". sor.\n";
    return false;
  }
  CoverLine& line = record.lines[n - 1];
  if (ascii_lower(rest) == "elmarad") {
    line.kind = CoverLine::Kind::kCancelled;
    line.substitute.clear();
    line.qualified = false;
    return true;
  }
  const std::string code = unicode::to_upper(rest);
  const std::string* key = find_teacher(tables.timetables, tables.teacher_lookup, code);
  if (key == nullptr) {
    out << unknown_teacher_report(code);
    return false;
  }
  const auto teacher = static_cast<std::uint32_t>(tables.timetables.place_of(*key));
  const int ora_idx = line.period - 1;
  const std::string shown = printable_text(*key);
  if (std::find(record.absent.begin(), record.absent.end(), teacher) != record.absent.end()) {
    out << "HIBA!\n" << shown << " aznap hiányzik.\n";
    return false;
  }
  if (tables.timetables.nth_value(teacher)[record.nap_idx][ora_idx].in_week(record.week).taken()) {
    out << "HIBA!\n" << shown << " ebben az órában tanít.\n";
    return false;
  }
  for (std::size_t other = 0; other < record.lines.size(); ++other) {
    const CoverLine& busy = record.lines[other];
    if (other != n - 1 && busy.period == line.period && busy.kind == CoverLine::Kind::kCover &&
        busy.substitute == *key) {
      out << "HIBA!\n" << shown << " ebben az órában már helyettesít: " << other + 1 << ". sor.\n";
      return false;
    }
  }
  line.kind = CoverLine::Kind::kCover;
  line.substitute = *key;
  line.qualified = qualified_for(index, line, teacher);
  return true;
}

// Saves `record` into the log in `record_folder` and writes its sheet
// there; says what became of it.
void save(const Record& record, const std::string& record_folder, console::Console& console) {
  std::ostream& out = console.out();
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_writing(record_folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  cover_log::Log& log = std::get<cover_log::Log>(opened);
  if (std::optional<cover_log::Failure> failure = log.save_day({record.date, record.lines, {}})) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  out << "Elmentve: " << long_date_text(record.date) << ", " << record.lines.size()
      << " sor.\n";
  // The sheet shows the day as the log holds it now, with the time of the
  // save (another machine may have saved it again since), else as this
  // save wrote it.
  cover_log::Read<std::optional<CoverDay>> saved = log.read_day(record.date);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&saved)) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  const std::optional<CoverDay>& day = std::get<std::optional<CoverDay>>(saved);
  const CoverDay written = day ? *day : CoverDay{record.date, record.lines, {}};
  const std::string sheet = record_folder + "/" + sheet_file_name(record.date);
  if (std::optional<file::WriteFailure> failure = file::write_file(sheet, cover_sheet_html(written))) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  out << "A nyomtatható lap: " << sheet << "\n";
}

// Takes changes until Enter (save) or "0" (leave).
void edit_and_save(const Tables& tables, LazyCoverIndex& index, Record& record,
                   const std::string& record_folder, console::Console& console) {
  std::vector<std::string> words = teacher_codes(tables.timetables);
  words.push_back("elmarad");
  console::OfferedCompletions offered(console, std::move(words), "changes");
  while (true) {
    const std::string typed = ask(console, "Módosítás (pl. 2 KOV, 3 elmarad), Enter: mentés, 0: mégse ");
    if (typed == "0") {
      console.out() << "Nem mentettem el.\n";
      return;
    }
    if (typed.empty()) {
      const auto open = std::find_if(record.lines.begin(), record.lines.end(), [](const CoverLine& l) {
        return l.kind == CoverLine::Kind::kCover && l.substitute.empty();
      });
      if (open == record.lines.end()) {
        save(record, record_folder, console);
        return;
      }
      const std::size_t n = static_cast<std::size_t>(open - record.lines.begin()) + 1;
      console.out() << "HIBA!\n" << n << ". sor: nincs helyettes; adj meg valakit (" << n
                    << " KOD), vagy: " << n << " elmarad.\n";
      continue;
    }
    if (console.line_was_cut()) {
      console.out() << "HIBA!\nÍgy add meg: a sor száma és a helyettes kódja (2 KOV), vagy: 3 elmarad.\n";
      continue;
    }
    if (change_line(tables, index.get(), typed, record, console)) {
      console.out() << "\n";
      print_lines(console, record);
    }
  }
}

// Whether to start the saved day again: "i" or "n", asked until one comes.
bool ask_start_again(console::Console& console) {
  while (true) {
    const std::string answer = ascii_lower(ask(console, "Újrakezded? (i/n) "));
    if (answer == "i") return true;
    if (answer == "n") return false;
    console.out() << "HIBA!\nÍrd be: i (igen) vagy n (nem).\n";
  }
}

}  // namespace

void helyettesitesek_rogzitese(const Tables& tables, LazyCoverIndex& index,
                               const std::string& record_folder, console::Console& console,
                               const clock::Now& now) {
  std::ostream& out = console.out();
  const std::optional<Date> date = ask_date(console, now);
  if (!date) return;
  Record record;
  record.date = *date;
  record.nap_idx = weekday_of(*date);
  const std::vector<std::string>& labels = tables.week_labels;
  if (labels.size() >= 2) {
    if (tables.kivetelek.elso_het) {
      record.week = cycle_week(*date, *tables.kivetelek.elso_het, static_cast<int>(labels.size()));
    } else {
      const std::optional<int> week = ask_week(console, labels);
      if (!week) return;
      record.week = *week;
    }
  }

  // What the log holds of the day already; a log that cannot be read is
  // reported, and the plan still shown.
  bool can_save = true;
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(record_folder);
  std::optional<CoverDay> saved;
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    can_save = false;
  } else {
    cover_log::Read<std::optional<CoverDay>> read =
        std::get<cover_log::Log>(opened).read_day(*date);
    if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&read)) {
      out << "HIBA!\n" << failure->message << "\n";
      can_save = false;
    } else {
      saved = std::move(std::get<std::optional<CoverDay>>(read));
    }
  }
  const std::string heading = long_date_text(*date) +
                              (labels.size() >= 2 ? ", hét: " + labels[record.week] : "");
  if (saved) {
    // When it was saved, to the minute ("2026-12-15 10:05").
    out << "\nMár mentve: " << heading << " (" << printable_text(saved->saved_at.substr(0, 16))
        << ")\n";
    record.lines = saved->lines;
    print_lines(console, record);
    if (!ask_start_again(console)) {
      // The absent of the day are those its lines name.
      for (const CoverLine& line : record.lines)
        for (const std::string& code : line.absent) {
          const std::size_t place = tables.timetables.place_of(code);
          if (place < tables.timetables.size() &&
              std::find(record.absent.begin(), record.absent.end(), place) == record.absent.end())
            record.absent.push_back(static_cast<std::uint32_t>(place));
        }
      edit_and_save(tables, index, record, record_folder, console);
      return;
    }
  }

  std::optional<std::vector<std::uint32_t>> absent;
  {
    console::OfferedCompletions offered(console, teacher_codes(tables.timetables), "teacher codes");
    absent = ask_absent_teachers(tables, console);
  }
  if (!absent) return;
  const DayToCover day =
      gather_cover_day(tables, index.get(), CoverQuestion{*absent, record.nap_idx, record.week});
  print_cover_lessons(tables, day, labels.size() >= 2 ? labels[record.week] : "", console);
  record.absent = *absent;
  record.lines = record_lines(tables, day, choose_substitutes(day));
  if (!record.lines.empty()) {
    out << "\nJavasolt helyettesítők:\n";
    print_lines(console, record);
  }
  print_left_out(console, tables.kivetelek.tanarok);
  // A day without lessons to cover is saved only in place of one saved.
  if (record.lines.empty() && !saved) return;
  if (!can_save) {
    out << "A napló nem olvasható, ezért ez a nap most nem menthető.\n";
    return;
  }
  out << "\n";
  edit_and_save(tables, index, record, record_folder, console);
}

}  // namespace pelvida

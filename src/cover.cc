#include "cover.h"

#include <cstddef>
#include <ostream>
#include <string_view>

#include "calendar.h"
#include "code_list.h"
#include "days.h"
#include "platform/unicode.h"
#include "seged.h"

namespace pelvida {

std::optional<std::vector<std::uint32_t>> ask_absent_teachers(const Tables& tables,
                                                              console::Console& console) {
  const std::string line = unicode::to_upper(
      ask(console, "Kit kell helyettesíteni? (pl: XYZ vagy XYZ ABC) "));
  // A cut line names no teacher whole. The whole line names one teacher
  // when it can (so that a code holding spaces stays typeable); else it is
  // split at every space.
  const bool cut = console.line_was_cut();
  std::vector<const std::string*> keys;
  const std::string* whole =
      cut ? nullptr : find_teacher(tables.timetables, tables.teacher_lookup, line);
  if (whole) {
    keys.push_back(whole);
  } else {
    TypedTeachers typed = find_typed_teachers(tables.timetables, tables.teacher_lookup, line, cut);
    if (typed.unknown) {
      console.out() << unknown_teacher_report(*typed.unknown);
      return std::nullopt;
    }
    keys = std::move(typed.keys);
  }
  std::vector<std::uint32_t> places;
  places.reserve(keys.size());
  for (const std::string* key : keys)
    places.push_back(static_cast<std::uint32_t>(tables.timetables.place_of(*key)));
  return places;
}

std::optional<int> ask_week(console::Console& console, const std::vector<std::string>& labels) {
  std::string prompt = "Melyik héten? (";
  for (std::size_t week = 0; week < labels.size(); ++week)
    prompt += (week > 0 ? ", " : "") + std::to_string(week + 1) + " = " + labels[week];
  prompt += ") ";
  console::OfferedCompletions offered(console, labels, "weeks");
  const std::string answer = unicode::to_upper(ask(console, prompt));
  if (!console.line_was_cut()) {
    for (std::size_t week = 0; week < labels.size(); ++week)
      if (answer == std::to_string(week + 1)) return static_cast<int>(week);
    for (std::size_t week = 0; week < labels.size(); ++week)
      if (answer == unicode::to_upper(labels[week])) return static_cast<int>(week);
  }
  console.out() << "HIBA!\nNem létező hét!\n";
  return std::nullopt;
}

std::string lesson_text(const ListedLesson& lesson) {
  std::string text = lesson.cell;
  const std::span<const std::string> classes = lesson.shown_classes();
  for (std::size_t c = 0; c < classes.size(); ++c)
    (text += c == 0 ? ", osztály: " : ", ") += classes[c];
  for (std::size_t r = 0; r < lesson.rooms.size(); ++r)
    (text += r == 0 ? ", terem: " : ", ") += lesson.rooms[r];
  return text;
}

std::string some_codes(const Tables& tables, std::span<const std::uint32_t> teachers) {
  constexpr std::size_t kShown = 3;
  std::string text;
  for (std::size_t t = 0; t < teachers.size() && t < kShown; ++t)
    (text += t == 0 ? "" : ", ") += tables.timetables.nth_key(teachers[t]);
  if (teachers.size() > kShown) text += " és még " + std::to_string(teachers.size() - kShown);
  return text;
}

std::string plan_line_text(const Tables& tables, const DayToCover& day, const PlanLine& line) {
  std::string text;
  if (!line.holders.empty()) {
    text = some_codes(tables, line.holders) + " tartja";
  } else if (line.substitute) {
    text = tables.timetables.nth_key(*line.substitute);
  } else {
    text = "nem maradt szabad tanár";
  }
  text += " (";
  for (std::size_t a = 0; a < line.absent.size(); ++a)
    (text += a == 0 ? "" : ", ") += tables.timetables.nth_key(line.absent[a]);
  return text + " helyett) - " + lesson_text(day.listed[line.listed]);
}

std::string period_lead(int nap_idx, int ora_idx) {
  return std::string(kDayCodes[nap_idx]) + " " + std::to_string(ora_idx + 1) + ". óra: ";
}

void print_breaking(console::Console& console, const std::string& text) {
  {
    CodeList words(console, " ", CodeList::Separator::kBetween, {}, "    ");
    std::size_t start = 0;
    for (std::size_t space = text.find(' '); space != std::string::npos;
         space = text.find(' ', start)) {
      words.add(std::string_view(text).substr(start, space - start));
      start = space + 1;
    }
    words.add(std::string_view(text).substr(start));
  }
  console.out() << "\n";
}

namespace {

// Prints the free teachers of `lesson` in up to four lines by how they fit
// it (or "  Nincs szabad tanár."), each written CODE(n), with "*" after it
// for one in the building then; a line breaks between entries on a terminal.
void print_free_teachers(const Tables& tables, const ListedLesson& lesson,
                         console::Console& console) {
  std::ostream& out = console.out();
  if (lesson.candidates.empty()) {
    out << "  Nincs szabad tanár.\n";
    return;
  }
  static constexpr std::string_view kLeads[4] = {
      "  Tanítja ezt a tárgyat az osztálynak: ", "  Tanítja ezt a tárgyat: ",
      "  Tanítja az osztályt: ", "  Más szabad tanárok: "};
  // The candidates come in the lists' order: a list is a run of one fit.
  for (std::size_t first = 0; first < lesson.candidates.size();) {
    const Fit fit = lesson.candidates[first].fit;
    {
      CodeList entries(console, " ", CodeList::Separator::kBetween,
                       kLeads[static_cast<int>(fit)], "    ");
      for (; first < lesson.candidates.size() && lesson.candidates[first].fit == fit; ++first) {
        const CoverCandidate& candidate = lesson.candidates[first];
        entries.add(tables.timetables.nth_key(candidate.teacher) + "(" +
                    std::to_string(candidate.lessons) + ")" +
                    (candidate.in_building ? "*" : ""));
      }
    }
    out << "\n";
  }
}

// The lesson line after its "<day> <p>. óra: ": the lesson, then its other
// teachers (", vele: ...").
std::string lesson_line(const Tables& tables, const ListedLesson& lesson) {
  std::vector<std::uint32_t> others;
  for (std::uint32_t teacher : lesson.teachers)
    if (teacher != lesson.absent) others.push_back(teacher);
  std::string text = lesson_text(lesson);
  if (!others.empty()) text += ", vele: " + some_codes(tables, others);
  return text;
}

// A day asked for: its index, and its date when it was named by the clock
// ("ma", "holnap").
struct AskedDay {
  int nap_idx = 0;
  std::optional<Date> date;
};

// The day asked for; nullopt once it is reported. The line is read by
// typed_day; a cut line names no day.
std::optional<AskedDay> ask_day(console::Console& console, const clock::Now& now) {
  console::OfferedCompletions offered(console, {"H", "K", "Sz", "Cs", "P", "ma", "holnap"},
                                      "days");
  const std::string line = ask(console, "Melyik napon? (H, K, Sz, Cs, P, ma, holnap) ");
  const TypedDay day = console.line_was_cut() ? TypedDay{std::nullopt, kNoSuchDayReport}
                                              : typed_day(line, now);
  if (!day.index) {
    console.out() << "HIBA!\n" << day.problem << "\n";
    return std::nullopt;
  }
  AskedDay asked{*day.index, std::nullopt};
  if (day.from_today)
    if (const std::optional<Date> today = date_of(now()))
      asked.date = add_days(*today, *day.from_today);
  return asked;
}

}  // namespace

void print_cover_lessons(const Tables& tables, const DayToCover& day,
                         const std::string& week_label, console::Console& console) {
  std::ostream& out = console.out();
  const int nap_idx = day.question.nap_idx;
  std::size_t next = 0;  // the listed lessons come absent teacher by absent teacher
  for (std::uint32_t absent : day.question.absent) {
    out << "\nHelyettesítés: " << tables.timetables.nth_key(absent) << ", "
        << kDayNamesInText[nap_idx];
    if (!week_label.empty()) out << ", hét: " << week_label;
    out << "\n";
    if (next == day.listed.size() || day.listed[next].absent != absent) {
      out << "Ezen a napon nincs órája.\n";
      continue;
    }
    out << "(Zárójelben: aznapi óraszám; *: előtte és utána is van órája.)\n";
    for (; next < day.listed.size() && day.listed[next].absent == absent; ++next) {
      const ListedLesson& lesson = day.listed[next];
      print_breaking(console, period_lead(nap_idx, lesson.ora_idx) + lesson_line(tables, lesson));
      print_free_teachers(tables, lesson, console);
    }
  }
}

void helyettesitot_keres(const Tables& tables, LazyCoverIndex& index,
                         console::Console& console, const clock::Now& now) {
  CoverQuestion question;
  std::optional<std::vector<std::uint32_t>> absent = ask_absent_teachers(tables, console);
  if (!absent) return;
  question.absent = std::move(*absent);
  const std::optional<AskedDay> day_asked = ask_day(console, now);
  if (!day_asked) return;
  question.nap_idx = day_asked->nap_idx;
  const std::vector<std::string>& labels = tables.week_labels;
  if (labels.size() >= 2) {
    // Today's and tomorrow's week is known when the settings name the
    // cycle's first week.
    if (day_asked->date && tables.kivetelek.elso_het) {
      question.week = cycle_week(*day_asked->date, *tables.kivetelek.elso_het,
                                 static_cast<int>(labels.size()));
    } else {
      const std::optional<int> week = ask_week(console, labels);
      if (!week) return;
      question.week = *week;
    }
  }

  const DayToCover day = gather_cover_day(tables, index.get(), question);
  print_cover_lessons(tables, day, labels.size() >= 2 ? labels[question.week] : "", console);
  if (!day.listed.empty()) {
    console.out() << "\nJavasolt helyettesítők:\n";
    for (const PlanLine& line : choose_substitutes(day))
      print_breaking(console, period_lead(question.nap_idx, day.listed[line.listed].ora_idx) +
                                  plan_line_text(tables, day, line));
  }
  print_left_out(console, tables.kivetelek.tanarok);
}

}  // namespace pelvida

#include "cover_dialogue.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string_view>

#include "code_list.h"
#include "days.h"
#include "platform/unicode.h"
#include "teacher_lookup.h"
#include "util.h"

namespace pelvida {

namespace {

// Asks which week of a timetable of several weeks (one label each in
// `labels`), by its number or its label in any letter case; nullopt once it
// is reported.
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

// The codes of `teachers` as a line names them: at most three, joined by
// ", ", then " és még N" for the N not shown.
std::string some_codes(const Tables& tables, std::span<const std::uint32_t> teachers) {
  constexpr std::size_t kShown = 3;
  std::string text;
  for (std::size_t t = 0; t < teachers.size() && t < kShown; ++t)
    (text += t == 0 ? "" : ", ") += tables.timetables.nth_key(teachers[t]);
  if (teachers.size() > kShown) text += " és még " + std::to_string(teachers.size() - kShown);
  return text;
}

// Whether a teacher of this fit teaches the lesson's subject.
bool teaches_the_subject(Fit fit) { return fit == Fit::kSubjectAndClass || fit == Fit::kSubject; }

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

}  // namespace

std::optional<int> choose_week(const Tables& tables, std::optional<Date> date,
                               console::Console& console) {
  const std::vector<std::string>& labels = tables.week_labels;
  if (labels.size() < 2) return 0;
  if (date && tables.kivetelek.elso_het)
    return cycle_week(*date, *tables.kivetelek.elso_het, static_cast<int>(labels.size()));
  return ask_week(console, labels);
}

std::string week_label(const Tables& tables, int week) {
  return tables.week_labels.size() >= 2 ? tables.week_labels[week] : std::string();
}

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

std::vector<CoverLine> record_lines(const Tables& tables, const DayToCover& day,
                                    const std::vector<PlanLine>& plan) {
  std::vector<CoverLine> lines;
  lines.reserve(plan.size());
  for (const PlanLine& line : plan) {
    const ListedLesson& listed = day.listed[line.lesson];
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

std::string cover_line_text(int nap_idx, const CoverLine& line) {
  std::string text = period_lead(nap_idx, line.period - 1);
  if (line.kind == CoverLine::Kind::kCover && line.substitute.empty())
    text += "nem maradt szabad tanár";
  else
    text += printable_text(substitute_text(line));
  return text + " (" + printable_text(absent_text(line)) + " helyett) - " +
         printable_text(line.lesson);
}

void print_cover_lines(console::Console& console, int nap_idx, std::span<const CoverLine> lines,
                       bool numbered) {
  for (std::size_t n = 0; n < lines.size(); ++n)
    print_breaking(console, (numbered ? std::to_string(n + 1) + ". " : std::string()) +
                                cover_line_text(nap_idx, lines[n]));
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

}  // namespace pelvida

/*
 * Asks at the console which week is meant and who is away, prints the absent teachers' lessons
 * with the colleagues free to take them, and turns a cover plan into records and readable lines.
 * Typed answers are upper-cased before they are matched, and line_was_cut is read after the ask it
 * belongs to, because a cut answer must not pass for a complete one. list_cover_lessons prints
 * from inside gather_cover_day, lesson by lesson, and returns the gathered day. record_lines needs
 * that day together with a plan whose lines index into its listed lessons, and cover_line_text
 * words the resulting records. Long lines go through print_breaking, which decides where they may
 * break.
 */
#include "cover_dialogue.h"

#include <algorithm>
#include <cstddef>
#include <functional>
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
  // For labels "A" and "B" the prompt reads "Melyik héten? (1 = A, 2 = B) ": shown numbers start
  // at 1, returned weeks at 0.
  std::string prompt = "Melyik héten? (";
  for (std::size_t week = 0; week < labels.size(); ++week)
    prompt += (week > 0 ? ", " : "") + std::to_string(week + 1) + " = " + labels[week];
  prompt += ") ";
  console::OfferedCompletions offered(console, labels, "weeks");
  const std::string answer = unicode::to_upper(ask(console, prompt));
  // A cut line is refused even if what is left of it equals a number or label, since the rest of
  // the answer is lost.
  if (!console.line_was_cut()) {
    // Numbers are tried before labels, so they win where the two clash: with the labels "2" and
    // "1", the answer "2" means the second week, index 1, not the week labelled "2".
    for (std::size_t week = 0; week < labels.size(); ++week)
      if (answer == std::to_string(week + 1)) return static_cast<int>(week);
    // The answer is already in upper case, so each label is raised too. Of labels that differ only
    // in case, the first is taken.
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
  std::vector<std::string> shown;
  for (std::size_t t = 0; t < teachers.size() && t < kShown; ++t)
    shown.push_back(tables.timetables.nth_key(teachers[t]));
  // The second argument is the number left out: for five teachers three codes are passed with 2,
  // for three or fewer it is 0.
  return some_codes_text(shown, teachers.size() - shown.size());
}

// Whether a teacher of this fit teaches the lesson's subject.
bool teaches_the_subject(Fit fit) { return fit == Fit::kSubjectAndClass || fit == Fit::kSubject; }

// Prints the free teachers of `lesson` in up to four lines by how they fit
// it (or "  Nincs szabad tanár."), each written CODE(n), with "*" after it
// for one in the building then; a line breaks between entries on a terminal.
void print_free_teachers(const CoverIndex& index, const DayToCover& day,
                         const ListedLesson& lesson, console::Console& console) {
  std::ostream& out = console.out();
  // Tested before the candidates: candidates_of gives an empty list for such a lesson too, and the
  // line below would then report that nobody is free instead of that no cover is needed.
  if (lesson.classes_away) {
    out << "  Nincs bent az osztály, nem kell helyettesíteni.\n";
    return;
  }
  const std::vector<CoverCandidate> candidates = candidates_of(day, lesson);
  if (candidates.empty()) {
    out << "  Nincs szabad tanár.\n";
    return;
  }
  // Indexed by the numeric value of Fit, so the order of these texts and the order of Fit's values
  // must change together.
  static constexpr std::string_view kLeads[4] = {
      "  Tanítja ezt a tárgyat az osztálynak: ", "  Tanítja ezt a tárgyat: ",
      "  Tanítja az osztályt: ", "  Más szabad tanárok: "};
  // The candidates come in the lists' order: a list is a run of one fit.
  for (std::size_t first = 0; first < candidates.size();) {
    // Only the inner loop advances `first`. It takes at least the candidate whose fit was just
    // read, so the outer loop always moves on. A fit without candidates gets no line.
    const Fit fit = candidates[first].fit;
    {
      // The block around the list ends its life before the newline below is written.
      CodeList entries(console, " ", CodeList::Separator::kBetween,
                       kLeads[static_cast<int>(fit)], "    ");
      for (; first < candidates.size() && candidates[first].fit == fit; ++first) {
        const CoverCandidate& candidate = candidates[first];
        // A colleague with two lessons that day, one before and one after this period, shows as
        // "KOV(2)*".
        entries.add(index.teacher_code(candidate.teacher) + "(" +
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
  // The heading already names the absent teacher, so only the others follow: a lesson of KOV and
  // OLA listed for KOV ends in ", vele: OLA".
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
  // With one label or none there is nothing to choose: every date falls in week 0 and no question
  // is asked.
  if (labels.size() < 2) return 0;
  // The week can be computed only when both the date and the first week are known; with either
  // missing the user is asked.
  if (date && tables.kivetelek.elso_het)
    return cycle_week(*date, *tables.kivetelek.elso_het, static_cast<int>(labels.size()));
  return ask_week(console, labels);
}

std::string week_label(const Tables& tables, int week) {
  // `week` is not checked against the labels, so with two or more of them it must be a valid
  // index.
  return tables.week_labels.size() >= 2 ? tables.week_labels[week] : std::string();
}

std::optional<TypedAway> ask_who_is_away(const Tables& tables, LazyCoverIndex& index,
                                         console::Console& console) {
  const std::string line = unicode::to_upper(
      ask(console, "Kit kell helyettesíteni? (pl: XYZ vagy XYZ ABC) "));
  // The index is requested only once the answer is in, so whatever get() has to do does not delay
  // the question.
  std::variant<TypedAway, AwayProblem> read =
      read_away_line(tables, index.get(), line, console.line_was_cut());
  if (const AwayProblem* problem = std::get_if<AwayProblem>(&read)) {
    console.out() << "HIBA!\n" << problem->reason << "\n";
    return std::nullopt;
  }
  return std::get<TypedAway>(std::move(read));
}

std::optional<TypedAway> ask_who_is_away_until_known(const Tables& tables, LazyCoverIndex& index,
                                                     const std::optional<AwayOffer>& offer,
                                                     console::Console& console) {
  constexpr std::string_view kExample = "pl: KOV SZA 4- 11.B";
  std::string prompt = "Ki hiányzik? (";
  if (offer) {
    std::string codes;
    // Offered teachers KOV and OLA give "Enter: KOV OLA, mint ", followed by the text of the day
    // they were away.
    for (std::uint32_t teacher : offer->teachers)
      (codes += codes.empty() ? "" : " ") += tables.timetables.nth_key(teacher);
    prompt += "Enter: " + codes + ", mint " + date_text_on(offer->on) + "; ";
  }
  prompt += std::string(kExample) + ") ";
  // Declared outside the loop so that the codes stay on offer for every new attempt.
  console::OfferedCompletions offered(console, teacher_codes(tables.timetables), "teacher codes");
  while (true) {
    const std::string line = unicode::to_upper(ask(console, prompt));
    const bool cut = console.line_was_cut();
    // A cut line that reads "0" does not leave: it goes on to read_away_line with the cut flag, as
    // does a cut line that is empty.
    if (line == "0" && !cut) return std::nullopt;
    if (line.empty() && !cut) {
      if (offer) {
        TypedAway away;
        // The offer carries over who was away, not when: the empty range stands for the whole day,
        // and no class is added.
        for (std::uint32_t teacher : offer->teachers) away.teachers.push_back({teacher, {}});
        return away;
      }
      console.out() << "HIBA!\nÍrd be, ki hiányzik (" << kExample << "), vagy 0: vissza.\n";
      continue;
    }
    std::variant<TypedAway, AwayProblem> read = read_away_line(tables, index.get(), line, cut);
    if (TypedAway* away = std::get_if<TypedAway>(&read)) return std::move(*away);
    console.out() << "HIBA!\n" << std::get<AwayProblem>(read).reason << "\n";
  }
}

void print_who_is_away(console::Console& console, std::span<const AwayTeacher> teachers,
                       std::span<const AwayClass> classes) {
  // A generic lambda, because teachers and classes come as different types and away_text is picked
  // by the type of the entry. `text` is taken by value and starts as the lead.
  auto print_list = [&](std::string text, const auto& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      text += (i == 0 ? "" : ", ") + printable_text(away_text(list[i]));
    print_breaking(console, text);
  };
  if (!teachers.empty()) print_list("Hiányzik: ", teachers);
  if (!classes.empty()) print_list("Nincs bent: ", classes);
}

std::vector<AwayTeacher> away_teachers(const Tables& tables, const CoverQuestion& question) {
  std::vector<AwayTeacher> away;
  for (const Absence& absence : question.absent)
    away.push_back({tables.timetables.nth_key(absence.teacher), absence.periods});
  return away;
}

std::vector<AwayClass> away_classes(const CoverIndex& index, const CoverQuestion& question) {
  std::vector<AwayClass> away;
  for (const ClassAway& class_away : question.classes_away)
    away.push_back({index.class_text(class_away.class_key), class_away.periods});
  return away;
}

void print_away_unless_all_day(const Tables& tables, const CoverIndex& index,
                               const CoverQuestion& question, console::Console& console) {
  // all_of is true for an empty list, so a question with nobody away prints nothing either. One
  // class away, or one absence for part of the day, is enough to print both lists.
  if (question.classes_away.empty() &&
      std::all_of(question.absent.begin(), question.absent.end(),
                  [](const Absence& absence) { return absence.periods.whole_day(); }))
    return;
  console.out() << "\n";
  print_who_is_away(console, away_teachers(tables, question), away_classes(index, question));
}

DayToCover list_cover_lessons(const Tables& tables, const CoverIndex& index,
                              const CoverQuestion& question, const std::string& week_label,
                              console::Console& console,
                              const std::function<bool(std::uint32_t)>& shown) {
  std::ostream& out = console.out();
  const int nap_idx = question.nap_idx;
  // The absent teachers whose lessons are printed, in the order typed.
  std::vector<const Absence*> listed;
  // An empty `shown` lets everyone through. The pointers lead into question.absent, which must
  // stay unchanged until the listing is done.
  for (const Absence& absence : question.absent)
    if (!shown || shown(absence.teacher)) listed.push_back(&absence);
  // What is said of a teacher without a lesson in their periods away.
  auto no_lessons = [&](std::size_t teacher) {
    out << (listed[teacher]->periods.whole_day() ? "Ezen a napon nincs órája.\n"
                                                 : "Ezekben az órákban nincs órája.\n");
  };
  // The lessons come absent teacher by absent teacher: a teacher's heading
  // comes with the first of theirs, or, for one with none, before the next
  // teacher's.
  std::size_t headed = 0;  // the listed teachers headed so far
  // Whether the teacher headed last has had a lesson printed; it is reset with each new heading.
  bool lessons_of_last = false;
  // Heads every teacher up to `teacher` who has no heading yet. With KOV, OLA and TOT absent and
  // lessons for KOV and TOT only, TOT's first lesson heads OLA, says that she has none, then heads
  // TOT.
  auto head_up_to = [&](std::size_t teacher) {
    for (; headed <= teacher; ++headed) {
      if (headed > 0 && !lessons_of_last) no_lessons(headed - 1);
      out << "\nHelyettesítés: " << tables.timetables.nth_key(listed[headed]->teacher) << ", "
          << kDayNamesInText[nap_idx];
      if (!week_label.empty()) out << ", hét: " << week_label;
      out << "\n";
      lessons_of_last = false;
    }
  };
  auto print_lesson = [&](const DayToCover& day, const ListedLesson& lesson) {
    // Hidden teachers' lessons are skipped only in print: they remain in the day that is returned.
    if (shown && !shown(lesson.absent)) return;
    // The search starts at the teacher headed last and only goes forward, which works because
    // lessons arrive in the order typed. It has no end test: `shown` must answer the same for a
    // teacher here as when `listed` was filled.
    std::size_t teacher = headed == 0 ? 0 : headed - 1;
    while (listed[teacher]->teacher != lesson.absent) ++teacher;
    head_up_to(teacher);
    // The key to the brackets and the star comes once per teacher, before their first lesson, so a
    // teacher without lessons gets none.
    if (!lessons_of_last)
      out << "(Zárójelben: aznapi óraszám; *: előtte és utána is van órája.)\n";
    lessons_of_last = true;
    print_breaking(console, period_lead(nap_idx, lesson.ora_idx) + lesson_line(tables, lesson));
    print_free_teachers(index, day, lesson, console);
  };
  // The printing happens during this call, through print_lesson.
  DayToCover day = gather_cover_day(tables, index, question, print_lesson);
  if (!listed.empty()) {
    // Teachers after the last printed lesson still need their headings. head_up_to reports a lack
    // of lessons only for the teacher before a new heading, so the last one is handled separately
    // below.
    head_up_to(listed.size() - 1);
    if (!lessons_of_last) no_lessons(listed.size() - 1);
  }
  return day;
}

std::vector<CoverLine> record_lines(const Tables& tables, const DayToCover& day,
                                    const std::vector<PlanLine>& plan) {
  std::vector<CoverLine> lines;
  lines.reserve(plan.size());
  for (const PlanLine& line : plan) {
    // line.lesson is an index into day.listed, so the plan must have been made from this same day.
    const ListedLesson& listed = day.listed[line.lesson];
    CoverLine record;
    // Records count periods from 1: ora_idx 3 is stored as period 4, and cover_line_text subtracts
    // the 1 again.
    record.period = listed.ora_idx + 1;
    for (std::uint32_t absent : line.absent)
      record.absent.push_back(tables.timetables.nth_key(absent));
    record.lesson = lesson_text(listed);
    record.cell = listed.cell;
    record.subject = listed.subject;
    record.subject_name = listed.subject_name;
    record.group = listed.group;
    record.classes = comma_joined(listed.classes);
    record.rooms = comma_joined(listed.rooms);
    // The order decides the kind: classes away come before colleagues who hold the lesson, and
    // those before a substitute. A line with none of the three keeps an empty substitute.
    if (line.classes_away) {
      record.kind = CoverLine::Kind::kClassAway;
    } else if (!line.holders.empty()) {
      record.kind = CoverLine::Kind::kHeldByColleague;
      for (std::uint32_t holder : line.holders)
        record.holders.push_back(tables.timetables.nth_key(holder));
    } else if (line.substitute) {
      record.substitute = tables.timetables.nth_key(*line.substitute);
      // Qualified means teaching the subject, whether to this class or to others; teaching only
      // the class does not count.
      record.qualified = teaches_the_subject(listed.fit_of(*line.substitute));
    }
    lines.push_back(std::move(record));
  }
  return lines;
}

std::string cover_line_text(int nap_idx, const CoverLine& line) {
  // A long list of colleagues who hold a lesson is shortened for reading.
  constexpr std::size_t kHoldersShown = 3;
  std::string text = period_lead(nap_idx, line.period - 1);
  // The empty substitute is tested only for kCover, since the other kinds have no substitute to
  // name and get their wording from substitute_text.
  if (line.kind == CoverLine::Kind::kCover && line.substitute.empty())
    text += "nem maradt szabad tanár";
  else
    text += printable_text(substitute_text(line, kHoldersShown));
  text += " (" + printable_text(absent_text(line)) + " helyett) - " + printable_text(line.lesson);
  if (!line.note.empty()) text += " (megj.: " + printable_text(line.note) + ")";
  if (line.mark == CoverLine::Mark::kNew) text += " (új)";
  if (line.mark == CoverLine::Mark::kChanged) text += " (változott)";
  return text;
}

void print_cover_lines(console::Console& console, int nap_idx, std::span<const CoverLine> lines,
                       bool numbered) {
  // Numbers start at 1 and become part of the text before it is broken, so a number counts towards
  // the width of its line.
  for (std::size_t n = 0; n < lines.size(); ++n)
    print_breaking(console, (numbered ? std::to_string(n + 1) + ". " : std::string()) +
                                cover_line_text(nap_idx, lines[n]));
}

std::string lesson_text(const ListedLesson& lesson) {
  // A cell "9.A mat" with rooms 12 and 14 and its class left out gives "9.A mat, terem: 12, 14".
  // The label goes before the first entry only, so an empty list leaves no trace.
  std::string text = lesson.cell;
  const std::span<const std::string> classes = lesson.shown_classes();
  for (std::size_t c = 0; c < classes.size(); ++c)
    (text += c == 0 ? ", osztály: " : ", ") += classes[c];
  for (std::size_t r = 0; r < lesson.rooms.size(); ++r)
    (text += r == 0 ? ", terem: " : ", ") += lesson.rooms[r];
  return text;
}

std::string period_lead(int nap_idx, int ora_idx) {
  // `nap_idx` must be a valid day index; `ora_idx` counts from 0, so 3 is shown as "4. óra: ".
  return std::string(kDayCodes[nap_idx]) + " " + std::to_string(ora_idx + 1) + ". óra: ";
}

void print_breaking(console::Console& console, const std::string& text) {
  {
    CodeList words(console, " ", CodeList::Separator::kBetween, {}, "    ");
    // A label ("terem:", "osztály:") stays with the word after it: a line
    // breaks before the label, never after it.
    std::size_t start = 0;
    for (std::size_t space = text.find(' '); space != std::string::npos;
         space = text.find(' ', space + 1)) {
      // Skipping this space leaves `start` at the label, so "terem: 12" is added as one entry. The
      // first test keeps text[space - 1] from reaching before the text when it begins with a
      // space.
      if (space > start && text[space - 1] == ':') continue;
      words.add(std::string_view(text).substr(start, space - start));
      start = space + 1;
    }
    // The piece after the last space has no space to end it, so the loop never adds it; a text
    // without spaces is added whole here.
    words.add(std::string_view(text).substr(start));
  }
  console.out() << "\n";
}

}  // namespace pelvida

#include "cover.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "code_list.h"
#include "cover_index.h"
#include "cover_plan.h"
#include "days.h"
#include "platform/unicode.h"
#include "seged.h"
#include "week_display.h"

namespace pelvida {

namespace {

// The absent teachers a typed line names, each once, in the order typed, as
// keys of the timetables; nullopt once the first piece that names none is
// reported. The whole line names one teacher when it can (so that a code
// holding spaces stays typeable); else it is split at every space.
std::optional<std::vector<const std::string*>> absent_teachers(const Tables& tables,
                                                               console::Console& console) {
  const std::string line = unicode::to_upper(
      ask(console, "Kit kell helyettesíteni? (pl: XYZ vagy XYZ ABC) "));
  // A cut line names no teacher whole.
  const bool cut = console.line_was_cut();
  if (!cut)
    if (const std::string* whole = find_teacher(tables.timetables, tables.teacher_lookup, line))
      return std::vector<const std::string*>{whole};
  const TypedTeachers typed =
      find_typed_teachers(tables.timetables, tables.teacher_lookup, line, cut);
  if (typed.unknown) {
    console.out() << unknown_teacher_report(*typed.unknown);
    return std::nullopt;
  }
  return typed.keys;
}

// The day asked for, as a day index; nullopt once it is reported. The line
// is read by typed_day; a cut line names no day.
std::optional<int> day_asked(console::Console& console, const clock::Now& now) {
  console::OfferedCompletions offered(console, {"H", "K", "Sz", "Cs", "P", "ma", "holnap"},
                                      "days");
  const std::string line = ask(console, "Melyik napon? (H, K, Sz, Cs, P, ma, holnap) ");
  const TypedDay day = console.line_was_cut() ? TypedDay{std::nullopt, kNoSuchDayReport}
                                              : typed_day(line, now);
  if (!day.index) {
    console.out() << "HIBA!\n" << day.problem << "\n";
    return std::nullopt;
  }
  return day.index;
}

// The week asked for in a timetable of several weeks (one label each in
// `labels`): its number, else its label, in any letter case; nullopt once it
// is reported.
std::optional<int> week_asked(console::Console& console, const std::vector<std::string>& labels) {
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

// The short names of the rooms of `cards` (of one export), each once, in the
// order the cards name them; rooms without a short name left out.
void add_room_names(const Tables& tables, Export from, std::span<const TeacherCard> cards,
                    std::vector<std::string_view>& names,
                    std::unordered_set<std::string_view>& named) {
  const bool main = from == Export::main;
  const CardRooms& card_rooms = main ? tables.main_card_rooms : tables.afternoon_card_rooms;
  for (const TeacherCard& card : cards)
    for (std::uint32_t room : card_rooms.of(card.card)) {
      std::string_view name = main ? tables.classrooms_dict.nth_value(room).short_
                                   : tables.classrooms_du_dict.nth_value(room).short_;
      if (!name.empty() && named.insert(name).second) names.push_back(name);
    }
}

// The classes of `cards` (of one export), each once, in order of first
// appearance, appended to `classes`.
void add_classes(const CoverIndex& index, Export from, std::span<const TeacherCard> cards,
                 std::vector<CoverIndex::TextKey>& classes,
                 std::unordered_set<CoverIndex::TextKey>& seen) {
  std::uint32_t previous_lesson = UINT32_MAX;  // a lesson's cards mostly come together
  for (const TeacherCard& card : cards) {
    if (card.lesson == previous_lesson) continue;
    previous_lesson = card.lesson;
    for (CoverIndex::TextKey class_text : index.classes_of(from, card.lesson))
      if (seen.insert(class_text).second) classes.push_back(class_text);
  }
}

// Of every teacher of the timetables, in their order: the periods of day
// `nap_idx` taken in week `week` (bit ora_idx), and the code.
struct DayOfTeachers {
  std::vector<std::uint16_t> taken;
  std::vector<const std::string*> codes;
};

DayOfTeachers day_of_teachers(const Timetables& timetables, int nap_idx, int week) {
  DayOfTeachers day;
  day.taken.reserve(timetables.size());
  day.codes.reserve(timetables.size());
  for (const auto& [code, timetable] : timetables) {
    std::uint16_t taken = 0;
    for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx)
      if (timetable[nap_idx][ora_idx].in_week(week).taken())
        taken |= static_cast<std::uint16_t>(1u << ora_idx);
    day.taken.push_back(taken);
    day.codes.push_back(&code);
  }
  return day;
}

// The teachers free in period `ora_idx` of the day (those of `skip` left
// out), and how each fits the lesson of `classes` and `subject`.
std::vector<CoverCandidate> free_teachers(const CoverIndex& index, const DayOfTeachers& day,
                                          const std::vector<char>& skip, int ora_idx,
                                          std::span<const CoverIndex::TextKey> classes,
                                          CoverIndex::TextKey subject) {
  const std::vector<Fit> fits = index.fits(classes, subject);
  std::vector<CoverCandidate> candidates;
  const unsigned period = 1u << ora_idx;
  for (std::uint32_t t = 0; t < day.taken.size(); ++t) {
    const unsigned taken = day.taken[t];
    if (skip[t] || (taken & period)) continue;
    const bool before = (taken & (period - 1)) != 0;
    const bool after = (taken & ~((period << 1) - 1)) != 0;
    candidates.push_back({t, fits[t], std::popcount(taken), before && after});
  }
  return candidates;
}

// Prints the free teachers in up to four lines by how they fit the lesson
// (or "  Nincs szabad tanár."), each written CODE(n), with "*" after it for
// one in the building then; in a line, those in the building first, then
// those with lessons that day, then the fewer lessons.
void print_free_teachers(console::Console& console, const DayOfTeachers& day,
                         const std::vector<CoverCandidate>& candidates) {
  std::ostream& out = console.out();
  if (candidates.empty()) {
    out << "  Nincs szabad tanár.\n";
    return;
  }
  static constexpr std::string_view kLeads[4] = {
      "  Tanítja ezt a tárgyat az osztálynak: ", "  Tanítja ezt a tárgyat: ",
      "  Tanítja az osztályt: ", "  Más szabad tanárok: "};
  std::vector<const CoverCandidate*> lines[4];
  for (const CoverCandidate& candidate : candidates)
    lines[static_cast<int>(candidate.fit)].push_back(&candidate);
  for (int line = 0; line < 4; ++line) {
    if (lines[line].empty()) continue;
    std::sort(lines[line].begin(), lines[line].end(),
              [](const CoverCandidate* a, const CoverCandidate* b) {
                auto rank = [](const CoverCandidate& c) {
                  return c.in_building ? 0 : c.lessons > 0 ? 1 : 2;
                };
                return std::tuple(rank(*a), a->lessons, a->teacher) <
                       std::tuple(rank(*b), b->lessons, b->teacher);
              });
    {
      CodeList entries(console, " ", CodeList::Separator::kBetween, kLeads[line], "    ");
      for (const CoverCandidate* candidate : lines[line])
        entries.add(*day.codes[candidate->teacher] + "(" + std::to_string(candidate->lessons) +
                    ")" + (candidate->in_building ? "*" : ""));
    }
    out << "\n";
  }
}

// A lesson listed for an absent teacher, as the plan names it; its period
// is that of its LessonToCover.
struct ListedLesson {
  const std::string* absent;
  std::string text;  // the lesson line after "<day> <p>. óra: "
};

// The lesson line after its "<day> <p>. óra: ": the cell text; the classes
// of its cards, unless they are the one class the cell names already; and
// their rooms.
std::string lesson_text(const Tables& tables, const CoverIndex& index,
                        const SlotContent& content, const CardsInSlot& cards,
                        const std::vector<CoverIndex::TextKey>& classes) {
  std::string text = slot_text(content, tables.subjects_dict, tables.groups_dict,
                               tables.subjects_du_dict, tables.classes_du_dict);
  if (!classes.empty() &&
      !(classes.size() == 1 && index.class_text(classes.front()) ==
                                   group_text(content, tables.groups_dict, tables.classes_du_dict))) {
    text += ", osztály: ";
    for (std::size_t c = 0; c < classes.size(); ++c)
      (text += c == 0 ? "" : ", ") += index.class_text(classes[c]);
  }
  std::vector<std::string_view> rooms;
  std::unordered_set<std::string_view> named;  // however many rooms the cards name
  add_room_names(tables, Export::main, cards.main, rooms, named);
  add_room_names(tables, Export::afternoon, cards.afternoon, rooms, named);
  for (std::size_t r = 0; r < rooms.size(); ++r) (text += r == 0 ? ", terem: " : ", ") += rooms[r];
  return text;
}

// The plan: for each listed lesson, by period and then in the order the
// absent teachers were typed, the substitute chosen for it.
void print_plan(std::ostream& out, int nap_idx, const DayOfTeachers& day,
                std::vector<ListedLesson>& listed, std::vector<LessonToCover>& to_cover) {
  std::vector<std::size_t> order(listed.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return to_cover[a].ora_idx < to_cover[b].ora_idx;
  });
  std::vector<LessonToCover> in_order;
  in_order.reserve(order.size());
  for (std::size_t i : order) in_order.push_back(std::move(to_cover[i]));
  const std::vector<std::optional<std::uint32_t>> chosen = choose_substitutes(in_order);
  out << "\nJavasolt helyettesítők:\n";
  for (std::size_t i = 0; i < order.size(); ++i) {
    const ListedLesson& lesson = listed[order[i]];
    out << kDayCodes[nap_idx] << " " << in_order[i].ora_idx + 1 << ". óra: "
        << (chosen[i] ? *day.codes[*chosen[i]] : std::string("nem maradt szabad tanár")) << " ("
        << *lesson.absent << " helyett) - " << lesson.text << "\n";
  }
}

}  // namespace

void helyettesitot_keres(const Tables& tables, console::Console& console,
                         const clock::Now& now) {
  const std::optional<std::vector<const std::string*>> absent =
      absent_teachers(tables, console);
  if (!absent) return;
  const std::optional<int> nap_idx = day_asked(console, now);
  if (!nap_idx) return;
  const std::vector<std::string>& labels = tables.week_labels;
  int week = 0;
  if (labels.size() >= 2) {
    const std::optional<int> asked = week_asked(console, labels);
    if (!asked) return;
    week = *asked;
  }

  const CoverIndex& index = cover_index_of(tables);
  const DayOfTeachers day = day_of_teachers(tables.timetables, *nap_idx, week);
  // Left out of every list: the exclusion list in force, and the absent.
  std::vector<char> skip(day.codes.size(), 0);
  for (std::size_t t = 0; t < day.codes.size(); ++t)
    skip[t] = is_excluded(*day.codes[t], tables.kivetelek.tanarok);
  for (const std::string* code : *absent) skip[tables.timetables.place_of(*code)] = 1;

  std::ostream& out = console.out();
  std::vector<ListedLesson> listed;
  std::vector<LessonToCover> to_cover;
  for (const std::string* code : *absent) {
    out << "\nHelyettesítés: " << *code << ", " << kDayNamesInText[*nap_idx];
    if (labels.size() >= 2) out << ", hét: " << labels[week];
    out << "\n";
    const std::size_t teacher = tables.timetables.place_of(*code);
    const auto& slots = tables.timetables.nth_value(teacher)[*nap_idx];
    bool any = false;
    for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
      const SlotContent& content = slots[ora_idx].in_week(week);
      if (!content.taken()) continue;
      if (!any) out << "(Zárójelben: aznapi óraszám; *: előtte és utána is van órája.)\n";
      any = true;
      const CardsInSlot cards =
          teacher_cards_in_slot(tables.main_teacher_cards, tables.afternoon_teacher_cards,
                                teacher, SlotIndex{*nap_idx, ora_idx}, week);
      std::vector<CoverIndex::TextKey> classes;
      std::unordered_set<CoverIndex::TextKey> seen;
      add_classes(index, Export::main, cards.main, classes, seen);
      add_classes(index, Export::afternoon, cards.afternoon, classes, seen);
      std::string text = lesson_text(tables, index, content, cards, classes);
      out << kDayCodes[*nap_idx] << " " << ora_idx + 1 << ". óra: " << text << "\n";
      const CoverIndex::TextKey subject = index.subject_key(
          subject_text(content, tables.subjects_dict, tables.subjects_du_dict));
      std::vector<CoverCandidate> candidates =
          free_teachers(index, day, skip, ora_idx, classes, subject);
      print_free_teachers(console, day, candidates);
      listed.push_back({code, std::move(text)});
      to_cover.push_back({ora_idx, std::move(candidates)});
    }
    if (!any) out << "Ezen a napon nincs órája.\n";
  }
  if (!listed.empty()) print_plan(out, *nap_idx, day, listed, to_cover);
  print_left_out(console, tables.kivetelek.tanarok);
}

}  // namespace pelvida

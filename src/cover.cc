#include "cover.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "code_list.h"
#include "days.h"
#include "platform/unicode.h"
#include "seged.h"
#include "week_display.h"

namespace pelvida {

const TeachingTexts& teaching_texts_of(const Tables& tables) {
  if (!tables.teaching_texts) {
    const int week_count = std::max<int>(1, static_cast<int>(tables.week_labels.size()));
    tables.teaching_texts = std::make_shared<const TeachingTexts>(
        tables.timetables, week_count, tables.subjects_dict, tables.groups_dict,
        tables.subjects_du_dict, tables.classes_du_dict);
  }
  return *tables.teaching_texts;
}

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

// The short names of the rooms of the card that filled `content`, each once,
// in the order the card names them; rooms without a short name left out.
std::vector<std::string_view> room_names(const Tables& tables, const SlotContent& content) {
  std::vector<std::string_view> names;
  if (content.card == kNoCard) return names;
  const bool main = content.from == Export::main;
  const CardRooms& card_rooms = main ? tables.main_card_rooms : tables.afternoon_card_rooms;
  std::unordered_set<std::string_view> named;  // however many rooms a card names
  for (std::uint32_t room : card_rooms.of(content.card)) {
    std::string_view name = main ? tables.classrooms_dict.nth_value(room).short_
                                 : tables.classrooms_du_dict.nth_value(room).short_;
    if (!name.empty() && named.insert(name).second) names.push_back(name);
  }
  return names;
}

// A teacher free in a lesson's period, as the answer orders them.
struct Candidate {
  int rank;        // 0: lessons before and after; 1: lessons that day; 2: none
  int lessons;     // the teacher's lessons that day
  std::uint32_t teacher;  // place in the timetables' order
  const std::string* code;
  friend bool operator<(const Candidate& a, const Candidate& b) {
    return std::tie(a.rank, a.lessons, a.teacher) < std::tie(b.rank, b.lessons, b.teacher);
  }
};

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

// Prints the teachers free in period `ora_idx` of the day, who may cover the
// lesson `content`: those of `skip` and those taken then left out, in the
// three lines (or "  Nincs szabad tanár.").
void print_free_teachers(const Tables& tables, console::Console& console,
                         const DayOfTeachers& day, const std::vector<char>& skip, int ora_idx,
                         const SlotContent& content) {
  const TeachingTexts& texts = teaching_texts_of(tables);
  const std::size_t count = day.taken.size();
  // 0: teaches the group; 1: teaches the subject; 2: neither.
  std::vector<std::uint8_t> line_of(count, 2);
  for (std::uint32_t t : texts.of_subject(
           subject_text(content, tables.subjects_dict, tables.subjects_du_dict)))
    line_of[t] = 1;
  for (std::uint32_t t :
       texts.of_group(group_text(content, tables.groups_dict, tables.classes_du_dict)))
    line_of[t] = 0;

  std::vector<Candidate> lines[3];
  const unsigned period = 1u << ora_idx;
  for (std::uint32_t t = 0; t < count; ++t) {
    const unsigned taken = day.taken[t];
    if (skip[t] || (taken & period)) continue;
    const bool before = (taken & (period - 1)) != 0;
    const bool after = (taken & ~((period << 1) - 1)) != 0;
    const int lessons = std::popcount(taken);
    const int rank = before && after ? 0 : lessons > 0 ? 1 : 2;
    lines[line_of[t]].push_back(Candidate{rank, lessons, t, day.codes[t]});
  }
  std::ostream& out = console.out();
  if (lines[0].empty() && lines[1].empty() && lines[2].empty()) {
    out << "  Nincs szabad tanár.\n";
    return;
  }
  static constexpr std::string_view kLeads[3] = {
      "  Tanítja őket: ", "  Tanítja ezt a tárgyat: ", "  Más szabad tanárok: "};
  for (int line = 0; line < 3; ++line) {
    if (lines[line].empty()) continue;
    std::sort(lines[line].begin(), lines[line].end());
    {
      CodeList entries(console, " ", CodeList::Separator::kBetween, kLeads[line], "    ");
      for (const Candidate& candidate : lines[line])
        entries.add(*candidate.code + "(" + std::to_string(candidate.lessons) + ")");
    }
    out << "\n";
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

  const DayOfTeachers day = day_of_teachers(tables.timetables, *nap_idx, week);
  // Left out of every list: the exclusion list in force, and the absent.
  std::vector<char> skip(day.codes.size(), 0);
  for (std::size_t t = 0; t < day.codes.size(); ++t)
    skip[t] = is_excluded(*day.codes[t], tables.kivetelek.tanarok) ||
              std::find(absent->begin(), absent->end(), day.codes[t]) != absent->end();

  std::ostream& out = console.out();
  for (const std::string* code : *absent) {
    out << "\nHelyettesítés: " << *code << ", " << kDayNamesInText[*nap_idx];
    if (labels.size() >= 2) out << ", hét: " << labels[week];
    out << "\n";
    const auto& slots = tables.timetables.find(*code)->second[*nap_idx];
    bool any = false;
    for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
      const SlotContent& content = slots[ora_idx].in_week(week);
      if (!content.taken()) continue;
      if (!any) out << "(Zárójelben: aznapi óraszám.)\n";
      any = true;
      out << kDayCodes[*nap_idx] << " " << ora_idx + 1 << ". óra: "
          << slot_text(content, tables.subjects_dict, tables.groups_dict,
                       tables.subjects_du_dict, tables.classes_du_dict);
      const std::vector<std::string_view> rooms = room_names(tables, content);
      for (std::size_t r = 0; r < rooms.size(); ++r) out << (r == 0 ? ", terem: " : ", ") << rooms[r];
      out << "\n";
      print_free_teachers(tables, console, day, skip, ora_idx, content);
    }
    if (!any) out << "Ezen a napon nincs órája.\n";
  }
  print_left_out(console, tables.kivetelek.tanarok);
}

}  // namespace pelvida

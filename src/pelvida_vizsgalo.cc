#include "pelvida_vizsgalo.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "code_list.h"
#include "kivetelek.h"
#include "platform/unicode.h"
#include "seged.h"
#include "util.h"

namespace pelvida {
namespace {

// Stands for every week where a search asks for one week: the answers for
// every week count a slot as taken when some week has it taken.
constexpr int kEveryWeek = -1;

// Whether `slot` is taken in the week `week`, or for kEveryWeek in some week.
bool taken_in(const Slot& slot, int week) {
  return week == kEveryWeek ? slot.taken_in_some_week() : slot.in_week(week).taken();
}

}  // namespace

void pelvidas_kereso(const Timetables& timetables, console::Console& console,
                     const NameList& kivetelek,
                     const std::vector<std::string>& week_labels, const SlotClock& clock) {
  if (std::optional<std::string> idopont = idopontot_kerdez(console, "tanárt", false, clock))
    tanart_kikeres(timetables, *idopont, console, false, kivetelek, week_labels);
}

void dupla_pelvidas_kereso(const Timetables& timetables, console::Console& console,
                           const NameList& kivetelek,
                           const std::vector<std::string>& week_labels, const SlotClock& clock) {
  if (std::optional<std::string> idopont = idopontot_kerdez(console, "tanárt", true, clock))
    tanart_kikeres(timetables, *idopont, console, true, kivetelek, week_labels);
}

void tanart_kikeres(const Timetables& timetables, std::string_view idopont,
                    console::Console& console, bool dupla,
                    const NameList& kivetelek,
                    const std::vector<std::string>& week_labels) {
  const SlotIndex at = get_nap_ora_idx(idopont);
  // Free in the period, and for a double period in the next one too, in the
  // week `week` (in every week when it is kEveryWeek).
  auto free_in = [&](const Timetable& timetable, int week) {
    const auto& day = timetable[at.nap_idx];
    return !taken_in(day[at.ora_idx], week) && !(dupla && taken_in(day[at.ora_idx + 1], week));
  };
  std::ostream& out = console.out();
  out << valasz_fejlec(idopont, dupla, "tanárok");
  // The teachers not free in every week, who may be free in some.
  std::vector<std::pair<std::string_view, const Timetable*>> not_free;
  {
    CodeList free(console, " ", CodeList::Separator::kAfterEach);
    for (const auto& [code, timetable] : timetables) {
      if (is_excluded(code, kivetelek)) continue;
      if (free_in(timetable, kEveryWeek)) {
        free.add(code);
      } else {
        not_free.emplace_back(code, &timetable);
      }
    }
  }
  out << "\n";
  std::vector<std::vector<std::string_view>> free_by_week(week_labels.size());
  for (const auto& [code, timetable] : not_free)
    for (std::size_t week = 0; week < week_labels.size(); ++week)
      if (free_in(*timetable, static_cast<int>(week))) free_by_week[week].push_back(code);
  if (print_week_lists(console, "Csak egyes heteken szabad tanárok:", week_labels, free_by_week,
                       " "))
    out << "\n";
  print_left_out(console, kivetelek);
}

namespace {

// The answer for every week of the common free periods of `grids` (the
// teachers `teachers`, in the order entered; a slot taken in some week is
// not free), given `common`, the morning slots in which all are free, in
// week order.
void print_common_answer(std::ostream& out, const std::vector<const std::string*>& teachers,
                         const std::vector<const Timetable*>& grids,
                         const std::vector<std::string>& common,
                         const int (&free_count)[kDays][kMorningPeriods]) {
  const int n = static_cast<int>(teachers.size());
  if (!common.empty()) {
    out << "Összesen " << common.size() << " alkalmat találtam:\n"
        << std::string(32, '-') << "\n";
    for (std::size_t i = 0; i < common.size(); ++i) {
      if (i > 0 && common[i][0] != common[i - 1][0]) out << "\n";
      out << common[i] << " ";
    }
    out << "\n";
    return;
  }

  std::vector<std::string> options;
  for (int d = 0; d < kDays; ++d)
    for (int p = 0; p < kMorningPeriods; ++p)
      if (free_count[d][p] == n - 1 && free_count[d][p] > 0)
        options.push_back(slot_code(d, p));
  std::stable_sort(options.begin(), options.end(),
                   [](const std::string& a, const std::string& b) {
                     return idopontot_rendez(a) < idopontot_rendez(b);
                   });

  if (options.empty()) {
    out << "Még olyan opció sincs, hogy legalább " << n - 1
        << " tanár szabad legyen egyszerre.\n\n";
    return;
  }
  out << "\nNem találtam olyan időpontot, amikor mindegyikük szabad.\n"
      << "Ezek a legjobb lehetőségek, amikor " << n - 1 << " közülük szabad.\n";
  for (std::size_t i = 0; i < options.size(); ++i)
    out << (i > 0 ? ", " : "") << options[i];
  out << "\n\n";
  for (const std::string& option : options) {
    const SlotIndex at = get_nap_ora_idx(option);
    out << option << " ütközik:  ";
    for (std::size_t t = 0; t < grids.size(); ++t)
      if ((*grids[t])[at.nap_idx][at.ora_idx].taken_in_some_week()) out << *teachers[t] << "\n";
  }
  out << "\n";
}

}  // namespace

void kozos_pelvidat_kereso(const Timetables& timetables, const TeacherLookup& lookup,
                           console::Console& console,
                           const std::vector<std::string>& week_labels) {
  std::string line = unicode::to_upper(
      ask(console, "Kiknek keressek közös pelvidát? (pl: XYZ ABC DEF)\t"));
  std::ostream& out = console.out();

  // Every entered code must name a teacher; repeats count once.
  const TypedTeachers typed =
      find_typed_teachers(timetables, lookup, line, console.line_was_cut());
  if (typed.unknown) {
    out << unknown_teacher_report(*typed.unknown);
    return;
  }
  const std::vector<const std::string*>& teachers = typed.keys;
  std::vector<const Timetable*> grids;
  for (const std::string* key : teachers) grids.push_back(&timetables.find(*key)->second);
  const int n = static_cast<int>(teachers.size());

  int free_count[kDays][kMorningPeriods] = {};
  for (const Timetable* grid : grids)
    for (int d = 0; d < kDays; ++d)
      for (int p = 0; p < kMorningPeriods; ++p)
        if (!(*grid)[d][p].taken_in_some_week()) ++free_count[d][p];

  std::vector<std::string> common;
  for (int d = 0; d < kDays; ++d)
    for (int p = 0; p < kMorningPeriods; ++p)
      if (free_count[d][p] == n) common.push_back(slot_code(d, p));
  print_common_answer(out, teachers, grids, common, free_count);

  // Week by week, the slots in which all are free then but not in every
  // week.
  const std::vector<std::string> codes = all_slot_codes();  // the week lists view them
  std::vector<std::vector<std::string_view>> common_by_week(week_labels.size());
  for (std::size_t week = 0; week < week_labels.size(); ++week)
    for (int d = 0; d < kDays; ++d)
      for (int p = 0; p < kMorningPeriods; ++p) {
        if (free_count[d][p] == n) continue;  // common in every week
        const bool all_free = std::all_of(grids.begin(), grids.end(), [&](const Timetable* grid) {
          return !taken_in((*grid)[d][p], static_cast<int>(week));
        });
        if (all_free) common_by_week[week].push_back(codes[d * kMorningPeriods + p]);
      }
  if (print_week_lists(console, "Csak egyes heteken közös időpontok:", week_labels,
                       common_by_week, " "))
    out << "\n";
}

}  // namespace pelvida

#include "pelvida_vizsgalo.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "code_list.h"
#include "platform/unicode.h"
#include "seged.h"
#include "util.h"

namespace pelvida {
namespace {

bool excluded(std::string_view code, const std::vector<std::string>& kivetelek) {
  return std::find(kivetelek.begin(), kivetelek.end(), code) != kivetelek.end();
}

bool taken(const Slot& slot) { return !slot.group.empty(); }

void search(const Timetables& timetables, console::Console& console, std::string_view prompt,
            bool dupla, const std::vector<std::string>& kivetelek) {
  std::string idopont = idopont_formazo(ask(console, prompt));
  if (!idopont_ell(idopont, console)) return;
  tanart_kikeres(timetables, idopont, console, dupla, kivetelek);
}

}  // namespace

void pelvidas_kereso(const Timetables& timetables, console::Console& console,
                     const std::vector<std::string>& kivetelek) {
  search(timetables, console,
         "Melyik órában keressek szabad tanárt? (pl: K5, Sz4, Cs2)\t", false, kivetelek);
}

void dupla_pelvidas_kereso(const Timetables& timetables, console::Console& console,
                           const std::vector<std::string>& kivetelek) {
  console.out() << "Melyik DUPLA órában keressek szabad tanárt?\n";
  search(timetables, console,
         "A duplaórának CSAK AZ ELSŐ óráját add meg! (pl: K5, Sz4, Cs2)\t", true,
         kivetelek);
}

void tanart_kikeres(const Timetables& timetables, std::string_view idopont,
                    console::Console& console, bool dupla,
                    const std::vector<std::string>& kivetelek) {
  auto [nap_idx, ora_idx] = get_nap_ora_idx(idopont);
  std::ostream& out = console.out();
  out << "\n" << idopont_cimke(idopont, dupla) << ". órában szabad tanárok:\n";
  CodeList free(console, " ", CodeList::Separator::kAfterEach);
  for (const auto& [code, timetable] : timetables) {
    if (excluded(code, kivetelek)) continue;
    if (taken(timetable[nap_idx][ora_idx])) continue;
    if (dupla && taken(timetable[nap_idx][ora_idx + 1])) continue;
    free.add(code);
  }
  out << "\n\n" << std::string(29, '-') << "\nAkiket nem vettem figyelembe:\n";
  CodeList left_out(console, ", ", CodeList::Separator::kBetween);
  for (std::string_view code : kivetelek) left_out.add(code);
  out << "\n";
}

namespace {

// The slot code of a morning slot: day code and period digit.
std::string slot_code(int nap_idx, int ora_idx) {
  return std::string(kDayCodes[nap_idx]) + static_cast<char>('1' + ora_idx);
}

}  // namespace

void kozos_pelvidat_kereso(const Timetables& timetables, const TeacherLookup& lookup,
                           console::Console& console) {
  std::string line = unicode::to_upper(
      ask(console, "Kiknek keressek közös pelvidát? (pl: XYZ ABC DEF)\t"));
  std::ostream& out = console.out();

  // Every entered code must name a teacher; repeats count once. Of a cut
  // line, the piece the cut fell into names no teacher.
  std::vector<std::string_view> entered = split_at(line, ' ');
  std::vector<const std::string*> teachers;
  for (std::size_t i = 0; i < entered.size(); ++i) {
    const bool cut_off = console.line_was_cut() && i + 1 == entered.size();
    const std::string* key = cut_off ? nullptr : find_teacher(timetables, lookup, entered[i]);
    if (key == nullptr) {
      out << "HIBA!\n" << entered[i] << " kóddal nem találtam tanárt az órarendben.\n";
      return;
    }
    if (std::find(teachers.begin(), teachers.end(), key) == teachers.end())
      teachers.push_back(key);
  }
  std::vector<const Timetable*> grids;
  for (const std::string* key : teachers) grids.push_back(&timetables.find(*key)->second);
  const int n = static_cast<int>(teachers.size());

  int free_count[kDays][kMorningPeriods] = {};
  for (const Timetable* grid : grids)
    for (int d = 0; d < kDays; ++d)
      for (int p = 0; p < kMorningPeriods; ++p)
        if (!taken((*grid)[d][p])) ++free_count[d][p];

  std::vector<std::string> common;
  for (int d = 0; d < kDays; ++d)
    for (int p = 0; p < kMorningPeriods; ++p)
      if (free_count[d][p] == n) common.push_back(slot_code(d, p));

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
    auto [nap_idx, ora_idx] = get_nap_ora_idx(option);
    out << option << " ütközik:  ";
    for (std::size_t t = 0; t < grids.size(); ++t)
      if (taken((*grids[t])[nap_idx][ora_idx])) out << *teachers[t] << "\n";
  }
  out << "\n";
}

}  // namespace pelvida

#include "terem_orarend.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "code_list.h"
#include "seged.h"

namespace pelvida {

void create_classroom_timetables(ClassroomsDict& classrooms_dict,
                                 const xml::ElementList& cards_xml,
                                 const ClassroomsDuDict& classrooms_du_dict,
                                 const xml::ElementList& cards_du_xml) {
  // The rooms by id, looked up without copying each card's ids.
  std::unordered_map<std::string_view, Classroom*> rooms_by_id;
  rooms_by_id.reserve(classrooms_dict.size());
  for (auto room = classrooms_dict.begin(); room != classrooms_dict.end(); ++room)
    rooms_by_id.emplace(room->first, &room.value());

  for (const xml::Element& card : cards_xml) {
    auto [days, period_text, classroomids] =
        card.attrs({"days", "period", "classroomids"});
    std::optional<int> nap_idx = card_nap_idx(card, days);
    if (!nap_idx) continue;
    std::optional<long> period = whole_number(period_text, kPeriods);
    if (!period || *period < 1) continue;
    for_each_piece(classroomids, ',', [&](std::string_view id) {
      if (id.empty()) return;  // an empty piece names no room
      auto room = rooms_by_id.find(id);
      if (room != rooms_by_id.end())
        room->second->foglaltsag[*nap_idx][*period - 1] = true;
    });
  }

  // Each afternoon room stands for every main-export room of its short name.
  std::unordered_map<std::string_view, std::vector<Classroom*>> rooms_by_short;
  for (auto room = classrooms_dict.begin(); room != classrooms_dict.end(); ++room)
    rooms_by_short[room->second.short_].push_back(&room.value());
  std::unordered_map<std::string_view, const std::vector<Classroom*>*> du_rooms;
  du_rooms.reserve(classrooms_du_dict.size());
  for (const auto& [id, room_du] : classrooms_du_dict) {
    auto same_name = rooms_by_short.find(room_du.short_);
    if (same_name != rooms_by_short.end()) du_rooms.emplace(id, &same_name->second);
  }

  for (const xml::Element& card : cards_du_xml) {
    auto [days, period_text, classroomids] =
        card.attrs({"days", "period", "classroomids"});
    std::optional<int> nap_idx = card_nap_idx(card, days);
    if (!nap_idx) continue;
    std::optional<long> period = whole_number(period_text, 2);
    if (!period || *period < 1) continue;
    int ora_idx = static_cast<int>(*period) - 1 + kMorningPeriods;
    for_each_piece(classroomids, ',', [&](std::string_view id) {
      if (id.empty()) return;
      auto same_name = du_rooms.find(id);
      if (same_name == du_rooms.end()) return;
      for (Classroom* room : *same_name->second) room->foglaltsag[*nap_idx][ora_idx] = true;
    });
  }
}

namespace {

bool excluded(const Classroom& room, const std::vector<std::string>& kivetelek) {
  return std::find(kivetelek.begin(), kivetelek.end(), room.short_) != kivetelek.end();
}

// Reads and checks a slot code, prints the header and the free rooms.
void list_free_rooms(const ClassroomsDict& classrooms_dict, Console& console,
                     std::string_view prompt, bool dupla,
                     const std::vector<std::string>& kivetelek) {
  std::string idopont = idopont_formazo(ask(console, prompt));
  if (!idopont_ell(idopont, console)) return;
  auto [nap_idx, ora_idx] = get_nap_ora_idx(idopont);
  std::ostream& out = console.out();
  out << "\n" << idopont_cimke(idopont, dupla) << ". órában szabad termek:\n";
  CodeList free(console, "  ", CodeList::Separator::kAfterEach);
  for (const auto& [id, room] : classrooms_dict) {
    if (excluded(room, kivetelek)) continue;
    if (room.foglaltsag[nap_idx][ora_idx]) continue;
    if (dupla && room.foglaltsag[nap_idx][ora_idx + 1]) continue;
    free.add(room.short_);
  }
}

}  // namespace

void szabad_termet_keres(const ClassroomsDict& classrooms_dict, Console& console,
                         const std::vector<std::string>& kivetelek) {
  list_free_rooms(classrooms_dict, console,
                  "Melyik órában keressek szabad termet? (pl: K5, Sz4, Cs2)\t", false,
                  kivetelek);
}

void szabad_termet_keres_duplan(const ClassroomsDict& classrooms_dict,
                                Console& console,
                                const std::vector<std::string>& kivetelek) {
  console.out() << "Melyik DUPLA órában keressek szabad termet?\n";
  list_free_rooms(classrooms_dict, console,
                  "A duplaórának CSAK AZ ELSŐ óráját add meg! (pl: K5, Sz4, Cs2)\t",
                  true, kivetelek);
}

}  // namespace pelvida

#include "terem_orarend.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "seged.h"

namespace pelvida {

void create_classroom_timetables(ClassroomsDict& classrooms_dict,
                                 const xml::ElementList& cards_xml,
                                 const ClassroomsDuDict& classrooms_du_dict,
                                 const xml::ElementList& cards_du_xml) {
  for (const xml::Element& card : cards_xml) {
    std::optional<int> nap_idx = card_nap_idx(card.attr("days"), card.attr("day"));
    std::optional<long> period = whole_number(card.attr("period"), kPeriods);
    if (!nap_idx || !period || *period < 1) continue;
    for (std::string_view id : split_at(card.attr("classroomids"), ',')) {
      if (id.empty()) continue;
      auto room = classrooms_dict.find(std::string(id));
      if (room != classrooms_dict.end())
        room.value().foglaltsag[*nap_idx][*period - 1] = true;
    }
  }

  // Each afternoon room stands for every main-export room of its short name.
  std::unordered_map<std::string_view, std::vector<Classroom*>> rooms_by_short;
  for (auto room = classrooms_dict.begin(); room != classrooms_dict.end(); ++room)
    rooms_by_short[room->second.short_].push_back(&room.value());

  for (const xml::Element& card : cards_du_xml) {
    std::optional<int> nap_idx = card_nap_idx(card.attr("days"), card.attr("day"));
    std::optional<long> period = whole_number(card.attr("period"), 2);
    if (!nap_idx || !period || *period < 1) continue;
    int ora_idx = static_cast<int>(*period) - 1 + kMorningPeriods;
    for (std::string_view id : split_at(card.attr("classroomids"), ',')) {
      if (id.empty()) continue;
      auto room_du = classrooms_du_dict.find(std::string(id));
      if (room_du == classrooms_du_dict.end()) continue;
      auto same_name = rooms_by_short.find(room_du->second.short_);
      if (same_name == rooms_by_short.end()) continue;
      for (Classroom* room : same_name->second) room->foglaltsag[*nap_idx][ora_idx] = true;
    }
  }
}

namespace {

bool excluded(const Classroom& room) {
  const auto& kivetelek = terem_orarend::KIVETELEK;
  return std::find(kivetelek.begin(), kivetelek.end(), room.short_) != kivetelek.end();
}

// Reads and checks a slot code, prints the header and the free rooms.
void list_free_rooms(const ClassroomsDict& classrooms_dict, Console& console,
                     std::string_view prompt, bool dupla) {
  std::string idopont = idopont_formazo(ask(console, prompt));
  if (!idopont_ell(idopont, console)) return;
  auto [nap_idx, ora_idx] = get_nap_ora_idx(idopont);
  std::string_view day = std::string_view(idopont).substr(0, idopont.size() - 1);
  std::ostream& out = console.out();
  out << "\n" << day << " " << ora_idx + 1;
  if (dupla) out << "-" << ora_idx + 2;
  out << ". órában szabad termek:\n";
  for (const auto& [id, room] : classrooms_dict) {
    if (excluded(room)) continue;
    if (room.foglaltsag[nap_idx][ora_idx]) continue;
    if (dupla && room.foglaltsag[nap_idx][ora_idx + 1]) continue;
    out << room.short_ << "  ";
  }
}

}  // namespace

void szabad_termet_keres(const ClassroomsDict& classrooms_dict, Console& console) {
  list_free_rooms(classrooms_dict, console,
                  "Melyik órában keressek szabad termet? (pl: K5, Sz4, Cs2)\t", false);
}

void szabad_termet_keres_duplan(const ClassroomsDict& classrooms_dict,
                                Console& console) {
  console.out() << "Melyik DUPLA órában keressek szabad termet?\n";
  list_free_rooms(classrooms_dict, console,
                  "A duplaórának CSAK AZ ELSŐ óráját add meg! (pl: K5, Sz4, Cs2)\t",
                  true);
}

}  // namespace pelvida

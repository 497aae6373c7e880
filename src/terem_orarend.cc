#include "terem_orarend.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "card_slot.h"
#include "code_list.h"
#include "seged.h"
#include "util.h"

namespace pelvida {

void create_classroom_timetables(ClassroomsDict& classrooms_dict,
                                 const xml::ElementList& cards_xml,
                                 const ClassroomsDuDict& classrooms_du_dict,
                                 const xml::ElementList& cards_du_xml) {
  // The rooms by id, looked up without copying each card's ids.
  std::unordered_map<std::string_view, Classroom*> rooms_by_id;
  rooms_by_id.reserve(classrooms_dict.size());
  classrooms_dict.for_each_value(
      [&](const std::string& id, Classroom& room) { rooms_by_id.emplace(id, &room); });

  for (const xml::Element& card : cards_xml) {
    std::optional<CardSlot> slot = card_slot(Export::main, card);
    if (!slot) continue;
    for_each_piece(card.attr("classroomids"), ',', [&](std::string_view id) {
      if (id.empty()) return;  // an empty piece names no room
      auto room = rooms_by_id.find(id);
      if (room != rooms_by_id.end())
        room->second->foglaltsag[slot->nap_idx][slot->ora_idx] = true;
    });
  }

  // Each afternoon room stands for every main-export room of its short name.
  std::unordered_map<std::string_view, std::vector<Classroom*>> rooms_by_short;
  classrooms_dict.for_each_value([&](const std::string&, Classroom& room) {
    rooms_by_short[room.short_].push_back(&room);
  });
  std::unordered_map<std::string_view, const std::vector<Classroom*>*> du_rooms;
  du_rooms.reserve(classrooms_du_dict.size());
  for (const auto& [id, room_du] : classrooms_du_dict) {
    auto same_name = rooms_by_short.find(room_du.short_);
    if (same_name != rooms_by_short.end()) du_rooms.emplace(id, &same_name->second);
  }

  for (const xml::Element& card : cards_du_xml) {
    std::optional<CardSlot> slot = card_slot(Export::afternoon, card);
    if (!slot) continue;
    for_each_piece(card.attr("classroomids"), ',', [&](std::string_view id) {
      if (id.empty()) return;
      auto same_name = du_rooms.find(id);
      if (same_name == du_rooms.end()) return;
      for (Classroom* room : *same_name->second)
        room->foglaltsag[slot->nap_idx][slot->ora_idx] = true;
    });
  }
}

namespace {

bool excluded(const Classroom& room, const std::vector<std::string>& kivetelek) {
  return std::find(kivetelek.begin(), kivetelek.end(), room.short_) != kivetelek.end();
}

// Reads and checks a slot code, prints the header and the free rooms.
void list_free_rooms(const ClassroomsDict& classrooms_dict, console::Console& console,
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

void szabad_termet_keres(const ClassroomsDict& classrooms_dict, console::Console& console,
                         const std::vector<std::string>& kivetelek) {
  list_free_rooms(classrooms_dict, console,
                  "Melyik órában keressek szabad termet? (pl: K5, Sz4, Cs2)\t", false,
                  kivetelek);
}

void szabad_termet_keres_duplan(const ClassroomsDict& classrooms_dict,
                                console::Console& console,
                                const std::vector<std::string>& kivetelek) {
  console.out() << "Melyik DUPLA órában keressek szabad termet?\n";
  list_free_rooms(classrooms_dict, console,
                  "A duplaórának CSAK AZ ELSŐ óráját add meg! (pl: K5, Sz4, Cs2)\t",
                  true, kivetelek);
}

}  // namespace pelvida

#include "terem_orarend.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "card_slot.h"
#include "code_list.h"
#include "id_keys.h"
#include "kivetelek.h"
#include "seged.h"
#include "util.h"

namespace pelvida {

void create_classroom_timetables(ClassroomsDict& classrooms_dict,
                                 const xml::ElementList& cards_xml,
                                 const ClassroomsDuDict& classrooms_du_dict,
                                 const xml::ElementList& cards_du_xml,
                                 const CardMasks& card_masks, const CardMasks& du_card_masks,
                                 CardRooms* main_card_rooms, CardRooms* afternoon_card_rooms) {
  if (main_card_rooms) *main_card_rooms = CardRooms(cards_xml.size());
  if (afternoon_card_rooms) *afternoon_card_rooms = CardRooms(cards_du_xml.size());
  // The rooms by dense keys of their ids (a key of the table is never twice).
  IdKeys room_key(classrooms_dict.size());
  std::vector<Classroom*> rooms;
  rooms.reserve(classrooms_dict.size());
  classrooms_dict.for_each_value([&](const std::string& id, Classroom& room) {
    room_key.insert(id);
    rooms.push_back(&room);
  });

  // A room's cards mostly come one after another: the room of the piece
  // before is tried first.
  IdKeys::Key previous = 0;
  for (std::size_t i = 0; i < cards_xml.size(); ++i) {
    const xml::Element card = cards_xml[i];
    std::string_view classroomids = card.attr("classroomids");
    if (classroomids.empty()) continue;  // names no room
    std::optional<SlotIndex> slot = card_slot(Export::main, card);
    if (!slot) continue;
    for_each_piece(classroomids, ',', [&](std::string_view id) {
      if (id.empty()) return;  // an empty piece names no room
      if (std::optional<IdKeys::Key> key = room_key.find_near(id, previous)) {
        rooms[*key]->foglaltsag.mark(slot->nap_idx, slot->ora_idx, card_masks[i],
                                     card_masks.count);
        if (main_card_rooms) main_card_rooms->add(static_cast<std::uint32_t>(i), *key);
        previous = *key;
      }
    });
  }

  // Each afternoon room stands for every main-export room of its short name.
  struct SameName {
    std::vector<Classroom*> rooms;
    std::size_t marked_by = 0;  // the afternoon card that marked them last, + 1
  };
  std::unordered_map<std::string_view, SameName> rooms_by_short;
  for (Classroom* room : rooms) rooms_by_short[room->short_].rooms.push_back(room);
  IdKeys du_room_key(classrooms_du_dict.size());
  std::vector<SameName*> same_name_rooms;
  same_name_rooms.reserve(classrooms_du_dict.size());
  for (const auto& [id, room_du] : classrooms_du_dict) {
    du_room_key.insert(id);
    auto same_name = rooms_by_short.find(room_du.short_);
    same_name_rooms.push_back(same_name == rooms_by_short.end() ? nullptr : &same_name->second);
  }

  for (std::size_t i = 0; i < cards_du_xml.size(); ++i) {
    const xml::Element card = cards_du_xml[i];
    std::string_view classroomids = card.attr("classroomids");
    if (classroomids.empty()) continue;
    std::optional<SlotIndex> slot = card_slot(Export::afternoon, card);
    if (!slot) continue;
    for_each_piece(classroomids, ',', [&](std::string_view id) {
      if (id.empty()) return;
      std::optional<IdKeys::Key> key = du_room_key.find(id);
      if (!key) return;
      if (afternoon_card_rooms) afternoon_card_rooms->add(static_cast<std::uint32_t>(i), *key);
      if (same_name_rooms[*key] == nullptr) return;
      // A card that names the rooms of one short name again, by the same
      // id or another, marks them once: its time stays in step with its
      // text however the rooms repeat.
      SameName& same_name = *same_name_rooms[*key];
      if (same_name.marked_by == i + 1) return;
      same_name.marked_by = i + 1;
      for (Classroom* room : same_name.rooms)
        room->foglaltsag.mark(slot->nap_idx, slot->ora_idx, du_card_masks[i],
                              du_card_masks.count);
    });
  }
}

namespace {

// Asks for a slot code and, when it is valid, prints the header, the free
// rooms and then the rooms free in some weeks only.
void list_free_rooms(const ClassroomsDict& classrooms_dict, console::Console& console,
                     bool dupla, const std::vector<std::string>& kivetelek,
                     const std::vector<std::string>& week_labels, const SlotClock& clock) {
  std::optional<std::string> idopont = idopontot_kerdez(console, "termet", dupla, clock);
  if (!idopont) return;
  const SlotIndex at = get_nap_ora_idx(*idopont);
  console.out() << valasz_fejlec(*idopont, dupla, "termek");
  // The weeks the room is in use in the period (or the double period).
  auto in_use = [&](const Classroom& room) {
    return room.foglaltsag.in_use(at.nap_idx, at.ora_idx) |
           (dupla ? room.foglaltsag.in_use(at.nap_idx, at.ora_idx + 1) : WeekMask{0});
  };
  std::vector<std::vector<std::string_view>> free_by_week(week_labels.size());
  {
    CodeList free(console, "  ", CodeList::Separator::kAfterEach);
    for (const auto& [id, room] : classrooms_dict) {
      if (is_excluded(room.short_, kivetelek)) continue;
      const WeekMask used = in_use(room);
      if (used == 0) {
        free.add(room.short_);
        continue;
      }
      for (std::size_t week = 0; week < week_labels.size(); ++week)
        if ((used >> week & 1) == 0) free_by_week[week].push_back(room.short_);
    }
  }
  // The list of rooms has no line end of its own, and the week lists none
  // after their last.
  print_week_lists(console, "\nCsak egyes heteken szabad termek:", week_labels, free_by_week,
                   "  ");
}

}  // namespace

void szabad_termet_keres(const ClassroomsDict& classrooms_dict, console::Console& console,
                         const std::vector<std::string>& kivetelek,
                         const std::vector<std::string>& week_labels, const SlotClock& clock) {
  list_free_rooms(classrooms_dict, console, false, kivetelek, week_labels, clock);
}

void szabad_termet_keres_duplan(const ClassroomsDict& classrooms_dict,
                                console::Console& console,
                                const std::vector<std::string>& kivetelek,
                                const std::vector<std::string>& week_labels,
                                const SlotClock& clock) {
  list_free_rooms(classrooms_dict, console, true, kivetelek, week_labels, clock);
}

}  // namespace pelvida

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
#include "key_hash.h"
#include "kivetelek.h"
#include "seged.h"
#include "util.h"

namespace pelvida {

namespace {

// read_card_rooms for the room table `classrooms` of either export.
template <typename Rooms>
CardRooms card_rooms_in(const Rooms& classrooms, const xml::ElementList& cards_xml) {
  CardRooms card_rooms(cards_xml.size());
  // The rooms by dense keys of their ids, which are their places (a key of
  // the table is never twice).
  IdKeys room_key(classrooms.size());
  for (const auto& entry : classrooms) room_key.insert(entry.first);
  // A room's cards mostly come one after another: the room of the piece
  // before is tried first.
  IdKeys::Key previous = 0;
  for (std::size_t i = 0; i < cards_xml.size(); ++i) {
    std::string_view classroomids = cards_xml[i].attr("classroomids");
    if (classroomids.empty()) continue;  // names no room
    for_each_piece(classroomids, ',', [&](std::string_view id) {
      if (id.empty()) return;  // an empty piece names no room
      if (std::optional<IdKeys::Key> key = room_key.find_near(id, previous)) {
        card_rooms.add(static_cast<std::uint32_t>(i), *key);
        previous = *key;
      }
    });
  }
  return card_rooms;
}

// Calls mark(card, slot, room) for every room `card_rooms` gives a card of
// `cards_xml` (of the export `from`) that has a slot in the grid, reading
// each card's slot once.
template <typename Mark>
void for_each_room_slot(Export from, const xml::ElementList& cards_xml,
                        const CardRooms& card_rooms, Mark mark) {
  std::uint32_t slot_card = UINT32_MAX;  // the card whose slot `slot` is
  std::optional<SlotIndex> slot;
  card_rooms.for_each([&](std::uint32_t card, std::uint32_t room) {
    if (card != slot_card) {
      slot_card = card;
      slot = card_slot(from, cards_xml[card]);
    }
    if (slot) mark(card, *slot, room);
  });
}

}  // namespace

CardRooms read_card_rooms(const ClassroomsDict& classrooms, const xml::ElementList& cards_xml) {
  return card_rooms_in(classrooms, cards_xml);
}

CardRooms read_card_rooms(const ClassroomsDuDict& classrooms,
                          const xml::ElementList& cards_xml) {
  return card_rooms_in(classrooms, cards_xml);
}

void create_classroom_timetables(ClassroomsDict& classrooms_dict,
                                 const xml::ElementList& cards_xml, const CardRooms& card_rooms,
                                 const CardMasks& card_masks) {
  std::vector<Classroom*> rooms;  // by place in the table
  rooms.reserve(classrooms_dict.size());
  classrooms_dict.for_each_value(
      [&](const std::string&, Classroom& room) { rooms.push_back(&room); });
  for_each_room_slot(Export::main, cards_xml, card_rooms,
                     [&](std::uint32_t card, SlotIndex slot, std::uint32_t room) {
                       rooms[room]->foglaltsag.mark(slot.nap_idx, slot.ora_idx, card_masks[card],
                                                    card_masks.count);
                     });
}

void mark_afternoon_classrooms(ClassroomsDict& classrooms_dict,
                               const ClassroomsDuDict& classrooms_du_dict,
                               const xml::ElementList& cards_du_xml,
                               const CardRooms& du_card_rooms, const CardMasks& du_card_masks) {
  // Each afternoon room stands for every main-export room of its short
  // name. The cards mark the short name's occupancy, once a card however
  // many rooms share the name, and that goes to each of the rooms at the end.
  struct SameName {
    std::vector<Classroom*> rooms;
    Occupancy afternoon;
  };
  std::unordered_map<std::string_view, SameName, KeyHash> rooms_by_short;
  classrooms_dict.for_each_value([&](const std::string&, Classroom& room) {
    rooms_by_short[room.short_].rooms.push_back(&room);
  });
  std::vector<SameName*> same_name_rooms;  // by place in the afternoon table
  same_name_rooms.reserve(classrooms_du_dict.size());
  for (const auto& [id, room_du] : classrooms_du_dict) {
    auto same_name = rooms_by_short.find(room_du.short_);
    same_name_rooms.push_back(same_name == rooms_by_short.end() ? nullptr : &same_name->second);
  }

  for_each_room_slot(
      Export::afternoon, cards_du_xml, du_card_rooms,
      [&](std::uint32_t card, SlotIndex slot, std::uint32_t room_du) {
        if (SameName* same_name = same_name_rooms[room_du])
          same_name->afternoon.mark(slot.nap_idx, slot.ora_idx, du_card_masks[card],
                                    du_card_masks.count);
      });
  for (auto& [short_name, same_name] : rooms_by_short)
    for (Classroom* room : same_name.rooms)
      room->foglaltsag.merge(same_name.afternoon, du_card_masks.count);
}

namespace {

// Asks for a slot code and, when it is valid, prints the header, the free
// rooms and then the rooms free in some weeks only.
void list_free_rooms(const ClassroomsDict& classrooms_dict, console::Console& console,
                     bool dupla, const NameList& kivetelek,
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
                         const NameList& kivetelek,
                         const std::vector<std::string>& week_labels, const SlotClock& clock) {
  list_free_rooms(classrooms_dict, console, false, kivetelek, week_labels, clock);
}

void szabad_termet_keres_duplan(const ClassroomsDict& classrooms_dict,
                                console::Console& console,
                                const NameList& kivetelek,
                                const std::vector<std::string>& week_labels,
                                const SlotClock& clock) {
  list_free_rooms(classrooms_dict, console, true, kivetelek, week_labels, clock);
}

}  // namespace pelvida

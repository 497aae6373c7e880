// Classrooms: their occupancy from the cards of both exports, and the search
// for free classrooms in one period or a double period.
#ifndef PELVIDA_TEREM_ORAREND_H_
#define PELVIDA_TEREM_ORAREND_H_

#include <string>
#include <vector>

#include "card_rooms.h"
#include "card_slot.h"
#include "kivetelek.h"
#include "platform/console.h"
#include "platform/xml.h"
#include "records.h"
#include "seged.h"

namespace pelvida {

// The rooms each card of `cards_xml` names, as places in `classrooms` (the
// room table of the card's export): the pieces of its classroomids between
// commas that are ids of the table, in the order named (a room named twice
// is there twice); empty pieces and unknown ids name none.
CardRooms read_card_rooms(const ClassroomsDict& classrooms, const xml::ElementList& cards_xml);
CardRooms read_card_rooms(const ClassroomsDuDict& classrooms,
                          const xml::ElementList& cards_xml);

// Marks, in `classrooms_dict`, the slot of every card of the main export
// (`cards_xml`) in each room `card_rooms` (read_card_rooms of those cards)
// gives it, in the weeks the card stands in (`card_masks`). Cards without
// a school day or a valid period mark nothing.
void create_classroom_timetables(ClassroomsDict& classrooms_dict,
                                 const xml::ElementList& cards_xml, const CardRooms& card_rooms,
                                 const CardMasks& card_masks = {});

// Marks, in `classrooms_dict`, the afternoon slot (period index 7 or 8) of
// every afternoon card (`cards_du_xml`) in every main-export room whose
// short name is that of a room the card names (`du_card_rooms`, places in
// `classrooms_du_dict`), in the weeks the card stands in (`du_card_masks`).
// Cards without a school day or a valid period mark nothing.
void mark_afternoon_classrooms(ClassroomsDict& classrooms_dict,
                               const ClassroomsDuDict& classrooms_du_dict,
                               const xml::ElementList& cards_du_xml,
                               const CardRooms& du_card_rooms,
                               const CardMasks& du_card_masks = {});

// Menu choice 5: asks for a slot code and lists the rooms free then, leaving
// out those whose short name is in `kivetelek`, the room list in force (the
// run's exclusion lists; compared exactly). In a timetable of several weeks
// (one label each in `week_labels`), the rooms free then in some weeks only
// follow, week by week. "most" is read by `clock` (see idopontot_kerdez).
void szabad_termet_keres(const ClassroomsDict& classrooms_dict, console::Console& console,
                         const NameList& kivetelek,
                         const std::vector<std::string>& week_labels = {},
                         const SlotClock& clock = {});

// Menu choice 6: asks for the first period of a double period and lists the
// rooms free in both, as szabad_termet_keres does.
void szabad_termet_keres_duplan(const ClassroomsDict& classrooms_dict,
                                console::Console& console,
                                const NameList& kivetelek,
                                const std::vector<std::string>& week_labels = {},
                                const SlotClock& clock = {});

}  // namespace pelvida

#endif  // PELVIDA_TEREM_ORAREND_H_

// Classrooms: their occupancy from the cards of both exports, and the search
// for free classrooms in one period or a double period.
#ifndef PELVIDA_TEREM_ORAREND_H_
#define PELVIDA_TEREM_ORAREND_H_

#include <string>
#include <vector>

#include "card_rooms.h"
#include "card_slot.h"
#include "platform/console.h"
#include "platform/xml.h"
#include "records.h"
#include "seged.h"

namespace pelvida {

// Marks, in `classrooms_dict`, the slot of every card of the main export in
// each room its classroomids lists, then the afternoon slot (period index 7
// or 8) of every afternoon card in every main-export room whose short name is
// that of a room the card lists. Cards without a school day or a valid period
// mark nothing. A card marks the weeks it stands in (`card_masks` for the
// main export's cards, `du_card_masks` for the afternoon's). With
// `main_card_rooms` and `afternoon_card_rooms`, it also notes the rooms each
// card of a slot names, as places in `classrooms_dict` and in
// `classrooms_du_dict`: every id the table holds, in the order named.
void create_classroom_timetables(ClassroomsDict& classrooms_dict,
                                 const xml::ElementList& cards_xml,
                                 const ClassroomsDuDict& classrooms_du_dict,
                                 const xml::ElementList& cards_du_xml,
                                 const CardMasks& card_masks = {},
                                 const CardMasks& du_card_masks = {},
                                 CardRooms* main_card_rooms = nullptr,
                                 CardRooms* afternoon_card_rooms = nullptr);

// Menu choice 5: asks for a slot code and lists the rooms free then, leaving
// out those whose short name is in `kivetelek`, the room list in force (the
// run's exclusion lists; compared exactly). In a timetable of several weeks
// (one label each in `week_labels`), the rooms free then in some weeks only
// follow, week by week. "most" is read by `clock` (see idopontot_kerdez).
void szabad_termet_keres(const ClassroomsDict& classrooms_dict, console::Console& console,
                         const std::vector<std::string>& kivetelek,
                         const std::vector<std::string>& week_labels = {},
                         const SlotClock& clock = {});

// Menu choice 6: asks for the first period of a double period and lists the
// rooms free in both, as szabad_termet_keres does.
void szabad_termet_keres_duplan(const ClassroomsDict& classrooms_dict,
                                console::Console& console,
                                const std::vector<std::string>& kivetelek,
                                const std::vector<std::string>& week_labels = {},
                                const SlotClock& clock = {});

}  // namespace pelvida

#endif  // PELVIDA_TEREM_ORAREND_H_

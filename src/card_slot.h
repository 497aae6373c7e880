// Where a card of an export stands in the week: the one reader of a card's
// day and period, by the rules of the export it comes from, and of the weeks
// it stands in.
#ifndef PELVIDA_CARD_SLOT_H_
#define PELVIDA_CARD_SLOT_H_

#include <optional>
#include <string_view>
#include <vector>

#include "platform/xml.h"
#include "records.h"

namespace pelvida {

// A slot of the week grids: timetable[nap_idx][ora_idx].
struct CardSlot {
  int nap_idx;  // 0-4, Monday to Friday
  int ora_idx;  // 0-8, the day's period minus one
  friend bool operator==(const CardSlot&, const CardSlot&) = default;
};

// The slot of a card from its `days`, `period` and, in the older layout,
// `day` attribute. The day is the position of the first "1" of `days` among
// its first five characters; only when `days` is empty, `day` read as a whole
// number 0-4. The period is a whole number (ASCII digits): 1-9 in the main
// export, giving ora_idx 0-8; 1-2 in the afternoon export, giving ora_idx 7-8.
// nullopt when the card has no slot in the grid.
std::optional<CardSlot> card_slot(Export from, std::string_view days,
                                  std::string_view day, std::string_view period);

// The same for a card element; `day` is read only when `days` is empty.
std::optional<CardSlot> card_slot(Export from, const xml::Element& card);

// The weeks string of every card of an export, in list order: the card's own
// `weeks` when it is not empty, else that of its lesson (in the main export
// the last lesson with its lessonid, as the grids take it; in the afternoon
// export the first), else "". Views into the lists. Empty when no card and
// no lesson has one.
std::vector<std::string_view> card_weeks(Export from, const xml::ElementList& cards_xml,
                                         const xml::ElementList& lessons_xml);

}  // namespace pelvida

#endif  // PELVIDA_CARD_SLOT_H_

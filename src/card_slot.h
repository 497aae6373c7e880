// Where a card of an export stands in the week: the one reader of a card's
// day and period, by the rules of the export it comes from, and of the weeks
// it stands in (its weeks string).
#ifndef PELVIDA_CARD_SLOT_H_
#define PELVIDA_CARD_SLOT_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/xml.h"
#include "slot.h"

namespace pelvida {

// The slot of a card from its `days`, `period` and, in the older layout,
// `day` attribute. The day is the position of the first "1" of `days` among
// its first five characters; only when `days` is empty, `day` read as a whole
// number 0-4. The period is a whole number (ASCII digits): 1-9 in the main
// export, giving ora_idx 0-8; 1-2 in the afternoon export, giving ora_idx 7-8.
// nullopt when the card has no slot in the grid.
std::optional<SlotIndex> card_slot(Export from, std::string_view days,
                                   std::string_view day, std::string_view period);

// The same for a card element; `day` is read only when `days` is empty.
std::optional<SlotIndex> card_slot(Export from, const xml::Element& card);

// The weeks string of every card of an export, in list order: the card's own
// `weeks` when it is not empty, else that of its lesson (in the main export
// the last lesson with its lessonid, as the grids take it; in the afternoon
// export the first), else "". Views into the lists. Empty when every card
// stands in every week of any cycle: no card has a weeks string, of its own
// or its lesson's, that is valid and longer than one week.
std::vector<std::string_view> card_weeks_strings(Export from, const xml::ElementList& cards_xml,
                                                 const xml::ElementList& lessons_xml);

// Whether `weeks_string` is one the week model takes: only "0" and "1", at
// least one "1", at most kMaxWeeks characters. A longer one, like any other
// invalid string, stands for every week.
bool valid_weeks_string(std::string_view weeks_string);

// The weeks of a cycle of `count` weeks that a card with the weeks string
// `weeks_string` stands in: week w when weeks_string[w mod its length] is
// "1". An invalid string (the empty one too) stands in every week.
WeekMask week_mask(std::string_view weeks_string, int count);

// The weeks each card of one export stands in, by the card's place in its
// element list.
struct CardMasks {
  int count = 1;                  // weeks of the cycle
  std::vector<WeekMask> of_card;  // empty: every card in every week

  WeekMask operator[](std::size_t card) const {
    return of_card.empty() ? all_weeks(count) : of_card[card];
  }
};

// The masks of the cards with `weeks_strings` (one a card, as
// card_weeks_strings gives them) in a cycle of `count` weeks; none kept for
// a one-week cycle.
CardMasks card_masks(const std::vector<std::string_view>& weeks_strings, int count);

}  // namespace pelvida

#endif  // PELVIDA_CARD_SLOT_H_

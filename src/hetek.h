// Timetables that repeat over several weeks (A/B weeks): which weeks a card
// stands in, how many weeks the cycle has, what each week is called, and a
// slot's content week by week.
#ifndef PELVIDA_HETEK_H_
#define PELVIDA_HETEK_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/xml.h"
#include "records.h"

namespace pelvida {

// Whether `weeks` is a weeks string the week model takes: only "0" and "1",
// at least one "1", at most kMaxWeeks characters.
bool valid_weeks(std::string_view weeks);

// The weeks of a cycle of `count` weeks that a card with the weeks string
// `weeks` stands in: week w when weeks[w mod its length] is "1". An invalid
// string (the empty one too) stands in every week.
WeekMask week_mask(std::string_view weeks, int count);

// The weeks of a timetable: how many, and the cards of each export by week.
struct Hetek {
  int count = 1;  // 1 for a timetable that is the same every week
  // Week by week, what the answers call it ("A", "1. hét"); empty when
  // `count` is 1.
  std::vector<std::string> labels;
  CardWeeks main_cards;       // of the main export's cards
  CardWeeks afternoon_cards;  // of the afternoon export's cards
};

// What one export tells of its weeks: its cards with their weeks strings
// (see card_weeks), and its week definitions (`weeksdef` elements).
struct ExportWeeks {
  std::vector<std::string_view> card_weeks;
  const xml::ElementList* weeksdefs;
};

// The weeks of a timetable of the two exports. The count is the length of
// the longest valid weeks string of any card, 1 when there is none; only
// then are the cards' weeks kept. Week w's label is the `short` (or, when it
// is empty, the `name`) of the first week definition, the main export's
// first, whose weeks string is valid and names week w and no other week;
// unless every week gets a label, none empty and no two equal, the labels
// are "1. hét", "2. hét", ...
Hetek hetek_beolvasasa(const ExportWeeks& main_export, const ExportWeeks& afternoon);

// Places a card's lesson (`group`, `subject` of the export `from`) in `slot`
// for the weeks `weeks` of a cycle of `count` weeks, over what the slot held
// in those weeks. The slot's own fields take the lesson whatever its weeks,
// as in a one-week timetable: they hold what the card placed last holds.
void place_in_weeks(Slot& slot, const SharedText& group, const SharedText& subject,
                    Export from, WeekMask weeks, int count);

}  // namespace pelvida

#endif  // PELVIDA_HETEK_H_

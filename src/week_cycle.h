// The cycle of a timetable that repeats over several weeks (A/B weeks): how
// many weeks it has, what each is called, and the weeks of every card.
#ifndef PELVIDA_WEEK_CYCLE_H_
#define PELVIDA_WEEK_CYCLE_H_

#include <string>
#include <string_view>
#include <vector>

#include "card_slot.h"
#include "platform/xml.h"

namespace pelvida {

// The weeks of a timetable of two exports.
struct WeekCycle {
  int count = 1;  // 1 for a timetable that is the same every week
  // Week by week, what the answers call it ("A", "1. hét"); empty when
  // `count` is 1.
  std::vector<std::string> labels;
  CardMasks main_cards;       // of the main export's cards
  CardMasks afternoon_cards;  // of the afternoon export's cards
};

// What one export tells of its weeks: its cards' weeks strings (see
// card_weeks_strings), and its week definitions (`weeksdef` elements).
struct ExportWeeks {
  std::vector<std::string_view> card_weeks_strings;
  const xml::ElementList* weeksdefs;
};

// The cycle of a timetable of the two exports. The count is the length of
// the longest valid weeks string of any card, 1 when there is none; only
// then are the cards' masks kept. Week w's label is the `short` (or, when it
// is empty, the `name`) of the first week definition, the main export's
// first, whose weeks string is valid and names week w and no other week;
// unless every week gets a label, none empty and no two equal, the labels
// are "1. hét", "2. hét", ... A label's control characters are shown as
// U+FFFD (see printable_text).
WeekCycle read_week_cycle(const ExportWeeks& main_export, const ExportWeeks& afternoon);

}  // namespace pelvida

#endif  // PELVIDA_WEEK_CYCLE_H_

// When each period of the day begins and ends, from the two exports, and
// which period "most" (now) names.
#ifndef PELVIDA_PERIOD_TIMES_H_
#define PELVIDA_PERIOD_TIMES_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/xml.h"
#include "slot.h"

namespace pelvida {

// A period's start and end, in minutes from midnight.
struct PeriodTime {
  int start;
  int end;
  friend bool operator==(const PeriodTime&, const PeriodTime&) = default;
};

// The times of periods 1-9 (index 0-8; 8 and 9 are the afternoon's); a
// period the exports give no time has none.
using PeriodTimes = std::array<std::optional<PeriodTime>, kPeriods>;

// A time of day written "H:MM" or "HH:MM" (hours 0-23, minutes 00-59), in
// minutes from midnight; nullopt for anything else.
std::optional<int> time_of_day(std::string_view text);

// A time of day as the sheet writes it, "9:05" (hours without a leading
// zero), and a period's "9:50–10:35" (an en dash between).
std::string time_of_day_text(int minutes);
std::string period_time_text(PeriodTime time);

// The times an export's `period` elements give (tag `period`; their
// `period`, `starttime` and `endtime`), by their own numbers: of each number
// 1-9 (ASCII digits, leading zeros allowed) the first element with it
// counts, and gives a time only when both its start and its end are times of
// day.
PeriodTimes export_period_times(const xml::ElementList& periods_xml);

// The day's times. Periods 1-7 are the main export's. Period 8 is the
// afternoon export's period 1, where a school's afternoon export keeps it,
// when that has a time starting no earlier than the end of the last of
// periods 1-7 that has one (any start, when none has), else the main
// export's period 8: an afternoon export that keeps the morning's bells (its
// period 1 at 8:00) gives no time. Period 9 is likewise the afternoon's
// period 2 or the main export's 9. Each export's elements are read as
// export_period_times() reads them.
PeriodTimes get_period_times(const xml::ElementList& main_periods_xml,
                             const xml::ElementList& afternoon_periods_xml);

// What "most" names at `now`: a slot code, or why there is none.
struct CurrentSlot {
  std::string code;     // "K3"; empty when there is a problem
  std::string problem;  // the report's line, in Hungarian
};

// The period under way at `now`, or in a break or before the first, the
// next one, of today: the first of periods 1-7, by number, that has a time
// and whose end is later than the current minute (at 10:45 a period ending
// at 10:45 is over). The problems (days.h), in the order checked: no period
// 1-7 has a time (kNoTimesReport; the times of 8 and 9 do not count here),
// a Saturday or Sunday (kWeekendReport), none of 1-7 ends later but period
// 8 or 9 does (kAfternoonPeriodsReport: the searches take periods 1-7), and
// none ends later (kNoMorePeriodsReport).
CurrentSlot current_slot(const PeriodTimes& times, const clock::LocalTime& now);

}  // namespace pelvida

#endif  // PELVIDA_PERIOD_TIMES_H_

/*
 * Turns the exports' clock times into minutes from midnight and answers which slot a moment
 * belongs to. Each export is read into an array indexed by period number less one;
 * get_period_times() lays the afternoon's first two entries over the main export's last two, and
 * current_slot() searches the result in period order. Unusable input leaves an entry empty instead
 * of raising an error.
 */
#include "period_times.h"

#include <algorithm>

#include "days.h"
#include "util.h"

namespace pelvida {

std::optional<int> time_of_day(std::string_view text) {
  const std::size_t colon = text.find(':');
  // The colon's place is the hour's length, so "008:00" (colon at 3) and ":00" (at 0) stop here.
  if (colon == std::string_view::npos || colon < 1 || colon > 2) return std::nullopt;
  const std::string_view minutes = text.substr(colon + 1);
  if (minutes.size() != 2) return std::nullopt;
  const std::optional<long> hour = whole_number(text.substr(0, colon), 23);
  const std::optional<long> minute = whole_number(minutes, 59);
  if (!hour || !minute) return std::nullopt;
  return static_cast<int>(*hour * 60 + *minute);
}

std::string time_of_day_text(int minutes) {
  // The remainder loses its leading zero: 545 minutes gives 9 and "5", hence the padding to
  // "9:05".
  const std::string of_hour = std::to_string(minutes % 60);
  return std::to_string(minutes / 60) + ":" + (of_hour.size() < 2 ? "0" : "") + of_hour;
}

std::string period_time_text(PeriodTime time) {
  return time_of_day_text(time.start) + "–" + time_of_day_text(time.end);
}

PeriodTimes export_period_times(const xml::ElementList& periods_xml) {
  PeriodTimes times;
  std::array<bool, kPeriods> seen{};
  for (const xml::Element& period : periods_xml) {
    auto [number, starttime, endtime] = period.attrs({"period", "starttime", "endtime"});
    const std::optional<long> n = whole_number(number, kPeriods);
    // The check for 0 has to come before the lookup, since an index of 0 - 1 would lie outside the
    // array.
    if (!n || *n < 1 || seen[static_cast<std::size_t>(*n - 1)]) continue;
    // Marked before the times are read, so a first element with a bad time still shuts out later
    // ones of its number.
    seen[static_cast<std::size_t>(*n - 1)] = true;
    const std::optional<int> start = time_of_day(starttime);
    const std::optional<int> end = time_of_day(endtime);
    if (start && end) times[static_cast<std::size_t>(*n - 1)] = PeriodTime{*start, *end};
  }
  return times;
}

PeriodTimes get_period_times(const xml::ElementList& main_periods_xml,
                             const xml::ElementList& afternoon_periods_xml) {
  // Starting from the main export leaves its periods 8 and 9 in place wherever the afternoon's are
  // not taken.
  PeriodTimes times = export_period_times(main_periods_xml);
  const PeriodTimes afternoon = export_period_times(afternoon_periods_xml);
  // Stays 0 when no morning period has a time, and then any afternoon start passes.
  int morning_end = 0;
  for (int ora_idx = 0; ora_idx < kMorningPeriods; ++ora_idx)
    if (const std::optional<PeriodTime>& time = times[static_cast<std::size_t>(ora_idx)])
      morning_end = time->end;
  // The afternoon's period 1 is the day's 8, its 2 the day's 9.
  for (int ora_idx = kMorningPeriods; ora_idx < kPeriods; ++ora_idx) {
    // Index 7 of the day takes the afternoon's index 0, and 8 takes 1.
    const std::optional<PeriodTime>& own =
        afternoon[static_cast<std::size_t>(ora_idx - kMorningPeriods)];
    if (own && own->start >= morning_end) times[static_cast<std::size_t>(ora_idx)] = own;
  }
  return times;
}

CurrentSlot current_slot(const PeriodTimes& times, const clock::LocalTime& now) {
  const auto morning_end = times.begin() + kMorningPeriods;
  if (std::none_of(times.begin(), morning_end,
                   [](const std::optional<PeriodTime>& time) { return time.has_value(); }))
    return {"", std::string(kNoTimesReport)};
  // Leaves before slot_code() is given a weekday past the school days.
  if (now.weekday >= kDays) return {"", std::string(kWeekendReport)};
  const int minute = now.hour * 60 + now.minute;
  // Whether period `ora_idx` has a time and ends later than now.
  auto ends_later = [&](int ora_idx) {
    const std::optional<PeriodTime>& time = times[static_cast<std::size_t>(ora_idx)];
    return time && time->end > minute;
  };
  // The lowest number wins, which in a break gives the next timed period.
  for (int ora_idx = 0; ora_idx < kMorningPeriods; ++ora_idx)
    if (ends_later(ora_idx)) return {slot_code(now.weekday, ora_idx), ""};
  for (int ora_idx = kMorningPeriods; ora_idx < kPeriods; ++ora_idx)
    if (ends_later(ora_idx)) return {"", std::string(kAfternoonPeriodsReport)};
  return {"", std::string(kNoMorePeriodsReport)};
}

}  // namespace pelvida

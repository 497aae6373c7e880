// The days of the school week: their codes and names, the two readings of
// a typed day, and what the clock says when it names no period or day.
// Everything else that knows the days takes them from here.
#ifndef PELVIDA_DAYS_H_
#define PELVIDA_DAYS_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calendar.h"
#include "platform/clock.h"

namespace pelvida {

// The day codes, Monday to Friday; the position is the day index.
inline constexpr std::array<std::string_view, 5> kDayCodes = {"H", "K", "Sz",
                                                              "Cs", "P"};
// The full day names, Monday to Friday.
inline constexpr std::array<std::string_view, 5> kDayNames = {
    "Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"};
// The day names as running text writes them, in lower case.
inline constexpr std::array<std::string_view, 5> kDayNamesInText = {
    "hétfő", "kedd", "szerda", "csütörtök", "péntek"};

// The day index (0-4) of a day code exactly as kDayCodes writes it, letter
// case too ("Sz" is 2; "sz", "SZ" and "Sz " are none): how the day of a
// slot code is read.
std::optional<int> day_of_code(std::string_view code);

// The slot code of a morning slot (nap_idx 0-4, ora_idx 0-6): its day code
// and its period digit ("K5").
std::string slot_code(int nap_idx, int ora_idx);

// What the clock says where it names no period, or no school day: the
// report's line, in Hungarian.
// No period 1-7 has a start and an end.
inline constexpr std::string_view kNoTimesReport = "Az órarendben nincsenek az órák időpontjai.";
// The day asked for by the clock is a Saturday or a Sunday.
inline constexpr std::string_view kWeekendReport = "Hétvégén nincs tanítás.";
// Periods 1-7 of today are over, and period 8 or 9 is not, which the
// searches do not take.
inline constexpr std::string_view kAfternoonPeriodsReport =
    "A 8. és a 9. órára nem lehet keresni.";
// Every period of today is over.
inline constexpr std::string_view kNoMorePeriodsReport = "Ma már nincs több óra.";

// What the cover search says of a typed day that names none.
inline constexpr std::string_view kNoSuchDayReport = "Nem létező nap!";

// The days from today a typed day by the clock names: 0 for "ma", 1 for
// "holnap" (their ASCII letters in any case, nothing around them); nullopt
// for any other line.
std::optional<int> days_from_today(std::string_view line);

// A line typed at the cover search's day prompt, read: a day, or why none.
struct TypedDay {
  std::optional<int> index;  // 0-4, Monday to Friday; nullopt when there is a problem
  std::string_view problem;  // the report's line; empty when there is a day
  // For "ma" and "holnap": how many days from today (see days_from_today).
  std::optional<int> from_today = std::nullopt;
  // For "ma" and "holnap": their date, from the same reading of the clock
  // as the weekday; nullopt when that reading carries no date.
  std::optional<Date> date = std::nullopt;
};

// The school day a line names by its name in full: the line lowered as a
// whole (Unicode) equal to "hétfő", "hetfo", "kedd", "szerda", "csütörtök",
// "csutortok", "péntek" or "pentek", nothing trimmed; 0-4, Monday to Friday.
std::optional<int> weekday_of_name(std::string_view line);

// Reads a line typed at the cover search's day prompt (menu choice 7).
// "ma" and "holnap" (their ASCII letters in any case, nothing around them)
// are today and tomorrow by `now`, which is read once, for them only (so
// the weekday and the date agree even at midnight); a Saturday or a Sunday
// is kWeekendReport. The day's name in full names it (weekday_of_name). Any
// other line is a day code once its first letter is raised and the rest
// lowered, ASCII letters only ("sz", "SZ" and "sZ" are Wednesday), else
// kNoSuchDayReport. Unlike a slot code's
// day (day_of_code), it is read in any letter case on purpose: it is typed
// alone.
TypedDay typed_day(std::string_view line, const clock::Now& now);

}  // namespace pelvida

#endif  // PELVIDA_DAYS_H_

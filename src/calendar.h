// Dates of the civil calendar, years 1 to 9999, and the little arithmetic
// the cover record needs: reading "2026-12-15" strictly, the weekday, days
// added, the Monday of a week and the week of a timetable's cycle, months,
// and the long Hungarian form "2026. december 15., kedd".
#ifndef PELVIDA_CALENDAR_H_
#define PELVIDA_CALENDAR_H_

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/clock.h"

namespace pelvida {

// A day of the calendar. Every function below takes only days that exist
// (is_real_date); reading a text (read_date) is how one comes about.
struct Date {
  int year = 0;   // 1-9999
  int month = 0;  // 1-12
  int day = 0;    // 1-31, as the month has them
  friend auto operator<=>(const Date&, const Date&) = default;
};

// A month of the calendar.
struct YearMonth {
  int year = 0;   // 1-9999
  int month = 0;  // 1-12
  friend auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// Why a text was not taken for a date or a month: its shape is wrong
// ("holnapután", "2026-2-3", "2026.12.15"), or it has the shape but names
// no day of the calendar ("2026-02-30", "2026-13-01", "0000-01-01").
enum class DateProblem { kNotADate, kNoSuchDay };

// The names of the months and of the days of the week as running text
// writes them, in lower case: January first; Monday first (the school days
// as kDayNamesInText has them, then "szombat" and "vasárnap").
extern const std::array<std::string_view, 12> kMonthNamesInText;
extern const std::array<std::string_view, 7> kWeekdayNamesInText;

// Whether `date` is a day of the calendar within years 1-9999.
bool is_real_date(Date date);

// The days of `month` (28-31).
int days_in_month(YearMonth month);

// The date "YYYY-MM-DD" names: exactly four, two and two ASCII digits
// separated by "-", nothing around them. kNotADate for any other text,
// kNoSuchDay for a date of that shape that the calendar has not.
std::variant<Date, DateProblem> read_date(std::string_view text);

// The month "YYYY-MM" names, read as read_date reads a date.
std::variant<YearMonth, DateProblem> read_month(std::string_view text);

// The date and the month as read_date and read_month read them:
// "2026-12-15", "2026-12".
std::string date_text(Date date);
std::string month_text(YearMonth month);

// The long Hungarian forms: "2026. december 15., kedd" and "2026. december".
std::string long_date_text(Date date);
std::string long_month_text(YearMonth month);

// The date with the suffix "on the day" takes after it in Hungarian, as
// it is read aloud: "2026-12-14-én", "2026-12-02-án", "2026-12-01-jén".
std::string date_text_on(Date date);

// The day of the week: 0 Monday ... 4 Friday, 5 Saturday, 6 Sunday, as the
// clock counts (clock::LocalTime::weekday).
int weekday_of(Date date);

// The date `days` days after `date` (before it when negative). The result
// must lie within years 1-9999.
Date add_days(Date date, long days);

// The days from `from` to `to`: negative when `to` comes first.
long days_between(Date from, Date to);

// The Monday of the week (Monday to Sunday) that holds `date`; 1 January of
// year 1 being a Monday, it is always a day of the calendar.
Date monday_of(Date date);

// The week of a cycle of `weeks` weeks (1 or more) that `date` falls in,
// 0 to weeks - 1, when `first_week` is a day of the cycle's first week: the
// distance in weeks from the Monday of `first_week` to the Monday of `date`,
// modulo `weeks`, counted downwards for a date before the first week (the
// week before the first is the last).
int cycle_week(Date date, Date first_week, int weeks);

// The month that holds `date`, and the first and last days of a month.
YearMonth month_of(Date date);
Date first_day_of(YearMonth month);
Date last_day_of(YearMonth month);

// What the dialogue says when the clock gives no date for "ma", "holnap" or
// this month.
inline constexpr std::string_view kNoDateReport = "A gép órája nem ad dátumot.";

// The date of the clock's moment; nullopt when it carries none (a test's
// clock that gives only the time of day).
std::optional<Date> date_of(const clock::LocalTime& moment);

}  // namespace pelvida

#endif  // PELVIDA_CALENDAR_H_

/*
 * Does its date arithmetic on std::chrono day numbers: a Date becomes sys_days, is moved or
 * compared there, and is turned back. A text is checked for its shape before its digits are read,
 * and for being on the calendar after, so what read_date returns can go straight into the
 * arithmetic and the long forms, which check nothing themselves.
 */
#include "calendar.h"

#include <chrono>

#include "days.h"
#include "util.h"

namespace pelvida {

const std::array<std::string_view, 12> kMonthNamesInText = {
    "január", "február",   "március",    "április", "május",    "június",
    "július", "augusztus", "szeptember", "október", "november", "december"};

// Indexed by what weekday_of returns, so the order must stay Monday first: 5 gives "szombat".
const std::array<std::string_view, 7> kWeekdayNamesInText = {
    kDayNamesInText[0], kDayNamesInText[1], kDayNamesInText[2], kDayNamesInText[3],
    kDayNamesInText[4], "szombat",          "vasárnap"};

namespace {

using std::chrono::sys_days;

// Takes real dates only: chrono counts a day past the month's end on into the next month without
// reporting it, so 2026-02-30 would become 2 March.
sys_days to_days(Date date) {
  return sys_days{std::chrono::year{date.year} / date.month / date.day};
}

Date from_days(sys_days days) {
  const std::chrono::year_month_day ymd{days};
  return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
              static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The value of the ASCII digits of `text`, which are all digits.
int digits_value(std::string_view text) { return static_cast<int>(*whole_number(text, 9999)); }

// An empty text passes, so the callers fix the length first.
bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// "0042", "07": a number written with `width` digits at least.
std::string padded(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

bool is_real_date(Date date) {
  return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= days_in_month({date.year, date.month});
}

int days_in_month(YearMonth month) {
  const std::chrono::year_month_day_last last{std::chrono::year{month.year} /
                                              std::chrono::month(month.month) / std::chrono::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::variant<Date, DateProblem> read_date(std::string_view text) {
  // The size is tested first, so the indexes and substr calls after it stay inside the text.
  // Asking for bare digits refuses signs ("+026") and lets digits_value count on a number from 0
  // to 9999.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !all_digits(text.substr(0, 4)) ||
      !all_digits(text.substr(5, 2)) || !all_digits(text.substr(8, 2)))
    return DateProblem::kNotADate;
  const Date date{digits_value(text.substr(0, 4)), digits_value(text.substr(5, 2)),
                  digits_value(text.substr(8, 2))};
  if (!is_real_date(date)) return DateProblem::kNoSuchDay;
  return date;
}

std::variant<YearMonth, DateProblem> read_month(std::string_view text) {
  if (text.size() != 7 || text[4] != '-' || !all_digits(text.substr(0, 4)) ||
      !all_digits(text.substr(5, 2)))
    return DateProblem::kNotADate;
  const YearMonth month{digits_value(text.substr(0, 4)), digits_value(text.substr(5, 2))};
  // Four digits cannot exceed 9999, so the year needs only a lower bound, which refuses "0000".
  if (month.year < 1 || month.month < 1 || month.month > 12) return DateProblem::kNoSuchDay;
  return month;
}

std::string date_text(Date date) { return month_text(month_of(date)) + "-" + padded(date.day, 2); }

std::string month_text(YearMonth month) {
  return padded(month.year, 4) + "-" + padded(month.month, 2);
}

std::string date_text_on(Date date) {
  // Read aloud: elsején, másodikán, huszadikán, harmincadikán; else by the
  // last digit (tizedikén, tizenegyedikén, tizenkettedikén, harmadikán, ...).
  static constexpr const char* kByLastDigit[10] = {"én", "én", "én", "án", "én",
                                                   "én", "án", "én", "án", "én"};
  // Days 1, 2, 20 and 30 are picked out first because the last digit alone would mislead: 20 would
  // read like 10 and 2 like 12, both "én".
  const char* suffix = date.day == 1                                       ? "jén"
                       : date.day == 2 || date.day == 20 || date.day == 30 ? "án"
                                                                           : kByLastDigit[date.day % 10];
  return date_text(date) + "-" + suffix;
}

std::string long_date_text(Date date) {
  return long_month_text(month_of(date)) + " " + std::to_string(date.day) + "., " +
         std::string(kWeekdayNamesInText[weekday_of(date)]);
}

std::string long_month_text(YearMonth month) {
  return std::to_string(month.year) + ". " + std::string(kMonthNamesInText[month.month - 1]);
}

int weekday_of(Date date) {
  return static_cast<int>(std::chrono::weekday{to_days(date)}.iso_encoding()) - 1;
}

Date add_days(Date date, long days) { return from_days(to_days(date) + std::chrono::days{days}); }

long days_between(Date from, Date to) {
  return static_cast<long>((to_days(to) - to_days(from)).count());
}

Date monday_of(Date date) { return add_days(date, -weekday_of(date)); }

int cycle_week(Date date, Date first_week, int weeks) {
  // Both ends are Mondays, so the division by 7 is exact, for negative distances too. With
  // first_week 2026-09-01, date 2026-08-30 and 3 weeks, the Mondays are 31 and 24 August: the
  // distance is -1, its remainder in C++ is -1, and adding 3 gives week 2.
  const long distance = days_between(monday_of(first_week), monday_of(date)) / 7;
  const long week = distance % weeks;
  return static_cast<int>(week < 0 ? week + weeks : week);
}

YearMonth month_of(Date date) { return YearMonth{date.year, date.month}; }

Date first_day_of(YearMonth month) { return Date{month.year, month.month, 1}; }

Date last_day_of(YearMonth month) { return Date{month.year, month.month, days_in_month(month)}; }

std::optional<Date> date_of(const clock::LocalTime& moment) {
  const Date date{moment.year, moment.month, moment.day};
  if (!is_real_date(date)) return std::nullopt;
  return date;
}

}  // namespace pelvida

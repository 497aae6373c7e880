/*
 * Checks the calendar functions mostly through tables of cases gathered at the edges: leap days,
 * the turn of a year, the first and last days of the range. Reading is tested apart for texts that
 * give a value and texts that give a problem, adding days is checked against counting them, and
 * cycle weeks are taken on both sides of the first week. One test reads the machine's clock, so
 * its input changes from run to run; the others use fixed dates.
 */
#include "calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>

namespace pelvida {
namespace {

TEST(ReadDate, TakesExactlyYearMonthDayOfARealDay) {
  struct Case {
    const char* text;
    Date date;
  };
  const Case cases[] = {
      {"2026-12-15", {2026, 12, 15}}, {"2024-02-29", {2024, 2, 29}},  {"2000-02-29", {2000, 2, 29}},
      {"0001-01-01", {1, 1, 1}},      {"9999-12-31", {9999, 12, 31}}, {"2026-04-30", {2026, 4, 30}},
      {"2026-01-31", {2026, 1, 31}},
  };
  for (const Case& c : cases) {
    const auto read = read_date(c.text);
    // An ASSERT, since std::get on the wrong alternative in the next line would throw.
    ASSERT_TRUE(std::holds_alternative<Date>(read)) << c.text;
    EXPECT_EQ(std::get<Date>(read), c.date) << c.text;
    // Writing must undo reading, leading zeros included: year 1 has to come back as "0001".
    EXPECT_EQ(date_text(c.date), c.text);
  }
}

TEST(ReadDate, TellsATextOfAnotherShapeFromADayTheCalendarHasNot) {
  struct Case {
    // A std::string, as one case holds a NUL character, where a C string would end.
    std::string text;
    DateProblem problem;
  };
  // The kNotADate cases fail on shape, the others only on the calendar. The case with the NUL is
  // ten characters long with its dashes in place, so only the digit test can refuse it, and the
  // same goes for "+026-12-15". 1900 divides by 100 but not by 400, so it has no 29 February,
  // while 2000 above has one.
  const Case cases[] = {
      {"", DateProblem::kNotADate},
      {"ma", DateProblem::kNotADate},
      {"2026-12-5", DateProblem::kNotADate},
      {"2026-1-15", DateProblem::kNotADate},
      {"26-12-15", DateProblem::kNotADate},
      {"2026.12.15", DateProblem::kNotADate},
      {"2026/12/15", DateProblem::kNotADate},
      {"2026-12-15 ", DateProblem::kNotADate},
      {" 2026-12-15", DateProblem::kNotADate},
      {"2026-12-150", DateProblem::kNotADate},
      {"+026-12-15", DateProblem::kNotADate},
      {"2026-+1-15", DateProblem::kNotADate},
      {"2026-12--1", DateProblem::kNotADate},
      {"2026-12-1a", DateProblem::kNotADate},
      {"２０２６-12-15", DateProblem::kNotADate},  // full-width digits
      {std::string("2026-12-1\0", 10), DateProblem::kNotADate},
      {"2026-02-29", DateProblem::kNoSuchDay},
      {"1900-02-29", DateProblem::kNoSuchDay},
      {"2026-02-30", DateProblem::kNoSuchDay},
      {"2026-04-31", DateProblem::kNoSuchDay},
      {"2026-13-01", DateProblem::kNoSuchDay},
      {"2026-00-10", DateProblem::kNoSuchDay},
      {"2026-12-00", DateProblem::kNoSuchDay},
      {"2026-12-32", DateProblem::kNoSuchDay},
      {"0000-01-01", DateProblem::kNoSuchDay},
      {"2026-99-99", DateProblem::kNoSuchDay},
  };
  for (const Case& c : cases) {
    const auto read = read_date(c.text);
    ASSERT_TRUE(std::holds_alternative<DateProblem>(read)) << '"' << c.text << '"';
    EXPECT_EQ(std::get<DateProblem>(read), c.problem) << '"' << c.text << '"';
  }
}

TEST(ReadMonth, TakesExactlyYearAndMonth) {
  const auto good = read_month("2026-12");
  ASSERT_TRUE(std::holds_alternative<YearMonth>(good));
  EXPECT_EQ(std::get<YearMonth>(good), (YearMonth{2026, 12}));
  EXPECT_EQ(month_text({2026, 1}), "2026-01");
  EXPECT_EQ(month_text({7, 3}), "0007-03");
  struct Case {
    const char* text;
    DateProblem problem;
  };
  // A full date is not cut down to its month: "2026-12-15" is refused for its length.
  const Case cases[] = {
      {"", DateProblem::kNotADate},           {"2026-1", DateProblem::kNotADate},
      {"2026-12-15", DateProblem::kNotADate}, {"2026.12", DateProblem::kNotADate},
      {"december", DateProblem::kNotADate},   {"2026-12 ", DateProblem::kNotADate},
      {"2026-13", DateProblem::kNoSuchDay},   {"2026-00", DateProblem::kNoSuchDay},
      {"0000-05", DateProblem::kNoSuchDay},
  };
  for (const Case& c : cases) {
    const auto read = read_month(c.text);
    ASSERT_TRUE(std::holds_alternative<DateProblem>(read)) << c.text;
    EXPECT_EQ(std::get<DateProblem>(read), c.problem) << c.text;
  }
}

TEST(Calendar, WeekdaysMonthLengthsAndLongForms) {
  struct Case {
    Date date;
    int weekday;
    const char* long_form;
  };
  // The dates cover all seven weekdays. The long form writes year 1 without the leading zeros that
  // date_text gives it.
  const Case cases[] = {
      {{2026, 12, 15}, 1, "2026. december 15., kedd"},
      {{2026, 9, 1}, 1, "2026. szeptember 1., kedd"},
      {{2000, 1, 1}, 5, "2000. január 1., szombat"},
      {{2027, 1, 3}, 6, "2027. január 3., vasárnap"},
      {{2024, 2, 29}, 3, "2024. február 29., csütörtök"},
      {{1, 1, 1}, 0, "1. január 1., hétfő"},
      {{9999, 12, 31}, 4, "9999. december 31., péntek"},
      {{2026, 3, 11}, 2, "2026. március 11., szerda"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weekday_of(c.date), c.weekday) << date_text(c.date);
    EXPECT_EQ(long_date_text(c.date), c.long_form);
  }
  EXPECT_EQ(long_month_text({2026, 5}), "2026. május");
  EXPECT_EQ(days_in_month({2024, 2}), 29);
  EXPECT_EQ(days_in_month({2100, 2}), 28);
  EXPECT_EQ(days_in_month({2026, 11}), 30);
  EXPECT_EQ(first_day_of({2026, 2}), (Date{2026, 2, 1}));
  EXPECT_EQ(last_day_of({2026, 2}), (Date{2026, 2, 28}));
  EXPECT_EQ(month_of({2026, 12, 15}), (YearMonth{2026, 12}));
}

TEST(Calendar, AddsDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    Date from;
    long days;
    Date to;
  };
  // Going back 400 days from 2026-01-01 crosses two turns of the year: 365 days reach 2025-01-01,
  // and 35 more reach 2024-11-27.
  const Case cases[] = {
      {{2026, 12, 15}, 0, {2026, 12, 15}}, {{2026, 12, 15}, 20, {2027, 1, 4}},
      {{2024, 2, 28}, 1, {2024, 2, 29}},   {{2026, 2, 28}, 1, {2026, 3, 1}},
      {{2026, 3, 1}, -1, {2026, 2, 28}},   {{2026, 1, 1}, -400, {2024, 11, 27}},
      {{9999, 12, 30}, 1, {9999, 12, 31}}, {{1, 1, 2}, -1, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(add_days(c.from, c.days), c.to) << date_text(c.from) << " + " << c.days;
    // The same case read the other way, so both functions must agree on the sign as well as the
    // size.
    EXPECT_EQ(days_between(c.from, c.to), c.days) << date_text(c.from);
  }
}

TEST(Calendar, TheMondayOfAWeek) {
  EXPECT_EQ(monday_of({2026, 12, 15}), (Date{2026, 12, 14}));
  EXPECT_EQ(monday_of({2026, 12, 14}), (Date{2026, 12, 14}));
  EXPECT_EQ(monday_of({2027, 1, 3}), (Date{2026, 12, 28}));  // a Sunday, across the year
  // The Sunday that ends the calendar's first week: six days back is the earliest date there is.
  EXPECT_EQ(monday_of({1, 1, 7}), (Date{1, 1, 1}));
}

TEST(Calendar, TheWeekOfACycleCountsBothWaysFromTheFirstWeek) {
  // The first week: 2026-08-31 to 2026-09-06, named by its Tuesday.
  const Date first{2026, 9, 1};
  struct Case {
    Date date;
    int weeks;
    int week;
  };
  // Several cases sit on either side of a Sunday and Monday, where the week must change.
  // 2025-01-01 lies in the week of 2024-12-30, 87 weeks before the first; 87 divides by 3, so the
  // remainder is 0 and must stay 0, not become 3. 2027-06-14 is 41 weeks on, an odd number, hence
  // week 1 of two.
  const Case cases[] = {
      {{2026, 8, 31}, 2, 0},
      {{2026, 9, 6}, 2, 0},
      {{2026, 9, 7}, 2, 1},
      {{2026, 9, 13}, 2, 1},
      {{2026, 9, 14}, 2, 0},
      {{2027, 6, 14}, 2, 1},
      // Before the first week: the week before it is the cycle's last.
      {{2026, 8, 30}, 2, 1},
      {{2026, 8, 24}, 2, 1},
      {{2026, 8, 23}, 2, 0},
      {{2026, 8, 30}, 3, 2},
      {{2026, 8, 23}, 3, 1},
      {{2026, 8, 16}, 3, 0},
      {{2026, 8, 9}, 3, 2},
      {{2025, 1, 1}, 3, 0},
      {{2026, 9, 21}, 3, 0},
      {{2026, 9, 28}, 3, 1},
      // One week: always the first.
      {{2026, 8, 30}, 1, 0},
      {{2031, 5, 5}, 1, 0},
      // A cycle of 52 weeks comes round again a year (less a day or two) on.
      {{2027, 8, 30}, 52, 0},
      {{2027, 8, 29}, 52, 51},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cycle_week(c.date, first, c.weeks), c.week)
        << date_text(c.date) << ", " << c.weeks << " weeks";
  // Any day of the first week names the same cycle.
  for (int day = 31; day <= 36; ++day)
    EXPECT_EQ(cycle_week({2026, 9, 7}, add_days({2026, 8, 31}, day - 31), 2), 1);
}

TEST(DateOf, TheClocksDateOrNoneWhenItGivesNone) {
  EXPECT_EQ(date_of(clock::LocalTime{1, 10, 5, 2026, 12, 15}), (Date{2026, 12, 15}));
  EXPECT_EQ(date_of(clock::LocalTime{1, 10, 5}), std::nullopt);
  // All the date's fields are given here, yet 30 February must still be refused.
  EXPECT_EQ(date_of(clock::LocalTime{1, 10, 5, 2026, 2, 30}), std::nullopt);
}

// The machine's clock: a day of the calendar, on the weekday the clock names
// beside it (one reading of the clock gives both).
TEST(DateOf, TheMachinesClockGivesARealDateOfItsOwnWeekday) {
  const clock::LocalTime now = clock::local_now();
  const std::optional<Date> today = date_of(now);
  ASSERT_TRUE(today.has_value());
  EXPECT_EQ(weekday_of(*today), now.weekday);
  // Fails on a machine whose clock is set before 2024.
  EXPECT_GE(today->year, 2024);
}


// The suffix as the day is read aloud: elsején, másodikán, ..., tizedikén,
// tizenegyedikén, tizenkettedikén, huszadikán, harmincadikán,
// harmincegyedikén.
TEST(DateTextOn, TheSuffixAsTheDayIsReadAloud) {
  // Holds the four days with a rule of their own (1, 2, 20, 30) and, for each last digit from 0 to
  // 9, a day that goes by the digit, such as 10 for 0 and 12 for 2, so each entry of the suffix
  // table is reached.
  const std::pair<int, const char*> cases[] = {
      {1, "jén"},  {2, "án"},  {3, "án"},  {4, "én"},  {5, "én"},  {6, "án"},  {7, "én"},
      {8, "án"},   {9, "én"},  {10, "én"}, {11, "én"}, {12, "én"}, {13, "án"}, {14, "én"},
      {16, "án"},  {18, "án"}, {20, "án"}, {21, "én"}, {22, "én"}, {23, "án"}, {30, "án"},
      {31, "én"}};
  for (const auto& [day, suffix] : cases) {
    const Date date{2026, 12, day};
    // The front part comes from date_text itself, so only the suffix is tested here.
    EXPECT_EQ(date_text_on(date), date_text(date) + "-" + suffix) << day;
  }
}

}  // namespace
}  // namespace pelvida

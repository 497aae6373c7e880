#include "days.h"

#include <optional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

TEST(DayOfCode, TheCodeExactlyAsWritten) {
  struct Case {
    const char* code;
    std::optional<int> day;
  };
  const Case cases[] = {
      {"H", 0},    {"K", 1},     {"Sz", 2},     {"Cs", 3},    {"P", 4},
      {"h", {}},   {"sz", {}},   {"SZ", {}},    {"sZ", {}},   {"CS", {}},
      {"Sz ", {}}, {" H", {}},   {"", {}},      {"Hé", {}},   {"Szerda", {}},
      {"K5", {}},  {"S", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(day_of_code(c.code), c.day) << '"' << c.code << '"';
  EXPECT_EQ(day_of_code(std::string_view("Sz\0", 3)), std::nullopt);  // bytes, not C strings
}

TEST(SlotCode, TheDayCodeAndThePeriodDigit) {
  EXPECT_EQ(slot_code(0, 0), "H1");
  EXPECT_EQ(slot_code(1, 4), "K5");
  EXPECT_EQ(slot_code(2, 3), "Sz4");
  EXPECT_EQ(slot_code(3, 1), "Cs2");
  EXPECT_EQ(slot_code(4, 6), "P7");
}

TEST(TypedDay, ADayCodeOrNameInAnyCaseOrTodayOrTomorrowByTheClock) {
  struct Case {
    const char* typed;
    int weekday;  // today by the clock: 0 Monday ... 6 Sunday
    std::optional<int> day;
    std::string problem;
    bool asks_the_clock;
  };
  const std::string none = "Nem létező nap!";
  const std::string weekend = "Hétvégén nincs tanítás.";
  const Case cases[] = {
      // Day codes: the first letter raised, the rest lowered.
      {"H", 1, 0, "", false},
      {"K", 1, 1, "", false},
      {"Sz", 1, 2, "", false},
      {"Cs", 1, 3, "", false},
      {"P", 1, 4, "", false},
      {"h", 5, 0, "", false},  // a day code on a Saturday: no clock
      {"sz", 1, 2, "", false},
      {"SZ", 1, 2, "", false},
      {"sZ", 1, 2, "", false},
      {"cS", 1, 3, "", false},
      {"p", 6, 4, "", false},
      // Today and tomorrow, in any letter case.
      {"ma", 1, 1, "", true},
      {"MA", 0, 0, "", true},
      {"Ma", 4, 4, "", true},
      {"holnap", 1, 2, "", true},
      {"HOLNAP", 3, 4, "", true},
      {"hOlNaP", 6, 0, "", true},  // Sunday's tomorrow is Monday
      {"holnap", 4, {}, weekend, true},
      {"holnap", 5, {}, weekend, true},
      {"ma", 5, {}, weekend, true},
      {"ma", 6, {}, weekend, true},
      // The day's name in full, accents or none, in any letter case.
      {"hétfő", 1, 0, "", false},
      {"HÉTFŐ", 1, 0, "", false},
      {"Hétfő", 1, 0, "", false},
      {"hetfo", 1, 0, "", false},
      {"kedd", 1, 1, "", false},
      {"Szerda", 1, 2, "", false},
      {"csütörtök", 1, 3, "", false},
      {"CSUTORTOK", 1, 3, "", false},
      {"Péntek", 6, 4, "", false},
      {"pentek", 1, 4, "", false},
      // Nothing else names a day.
      {"hetfő", 1, {}, none, false},  // half the accents
      {"hétfo", 1, {}, none, false},
      {" kedd", 1, {}, none, false},
      {"kedd ", 1, {}, none, false},
      {"szerdán", 1, {}, none, false},
      {"szombat", 1, {}, none, false},
      {"", 1, {}, none, false},
      {" H", 1, {}, none, false},
      {"H ", 1, {}, none, false},
      {"ma ", 1, {}, none, false},
      {" holnap", 1, {}, none, false},
      {"K5", 1, {}, none, false},
      {"szz", 1, {}, none, false},
      {"ＭＡ", 1, {}, none, false},  // fullwidth letters are not ASCII
      {"ÉK", 1, {}, none, false},
      {"tegnap", 1, {}, none, false},
  };
  for (const Case& c : cases) {
    int asked = 0;
    const clock::Now now = [&] {
      ++asked;
      return clock::LocalTime{c.weekday, 10, 5};
    };
    const TypedDay day = typed_day(c.typed, now);
    EXPECT_EQ(day.index, c.day) << '"' << c.typed << "\" on day " << c.weekday;
    EXPECT_EQ(day.problem, c.problem) << '"' << c.typed << "\" on day " << c.weekday;
    EXPECT_EQ(asked > 0, c.asks_the_clock) << '"' << c.typed << '"';
  }
}

// "ma" and "holnap" name days by the clock, in any ASCII letter case and
// with nothing around them; typed_day says which.
TEST(DaysFromToday, TodayAndTomorrowOnly) {
  EXPECT_EQ(days_from_today("ma"), 0);
  EXPECT_EQ(days_from_today("MA"), 0);
  EXPECT_EQ(days_from_today("HolNap"), 1);
  EXPECT_EQ(days_from_today("ma "), std::nullopt);
  EXPECT_EQ(days_from_today("holnapután"), std::nullopt);
  EXPECT_EQ(days_from_today("K"), std::nullopt);
  const clock::Now tuesday = [] { return clock::LocalTime{1, 10, 5}; };
  EXPECT_EQ(typed_day("holnap", tuesday).from_today, 1);
  EXPECT_EQ(typed_day("ma", [] { return clock::LocalTime{5, 10, 5}; }).from_today, 0);
  EXPECT_EQ(typed_day("K", tuesday).from_today, std::nullopt);
}

// The weekday and the date of "ma" and "holnap" come from one reading of
// the clock: asked at midnight, a second reading would be a day later.
TEST(TypedDay, ReadsTheClockOnceAtMidnight) {
  for (const auto& [typed, weekday, date] :
       {std::tuple{"ma", 1, Date{2026, 12, 15}}, std::tuple{"holnap", 2, Date{2026, 12, 16}}}) {
    int readings = 0;
    const clock::Now now = [&] {
      // Tuesday 23:59, then Wednesday 0:00 for every later reading.
      return readings++ == 0 ? clock::LocalTime{1, 23, 59, 2026, 12, 15}
                             : clock::LocalTime{2, 0, 0, 2026, 12, 16};
    };
    const TypedDay day = typed_day(typed, now);
    EXPECT_EQ(readings, 1) << typed;
    EXPECT_EQ(day.index, weekday) << typed;
    EXPECT_EQ(day.date, date) << typed;
  }
}

// The days' names in full, with or without accents, in any letter case.
TEST(WeekdayOfName, FullNamesWithOrWithoutAccents) {
  EXPECT_EQ(weekday_of_name("hétfő"), 0);
  EXPECT_EQ(weekday_of_name("HETFO"), 0);
  EXPECT_EQ(weekday_of_name("Csütörtök"), 3);
  EXPECT_EQ(weekday_of_name("PÉNTEK"), 4);
  EXPECT_EQ(weekday_of_name("pentek "), std::nullopt);
  EXPECT_EQ(weekday_of_name("szombat"), std::nullopt);
  EXPECT_EQ(weekday_of_name("H"), std::nullopt);
}

}  // namespace
}  // namespace pelvida

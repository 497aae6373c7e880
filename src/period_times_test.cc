#include "period_times.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xml.h"

namespace pelvida {
namespace {

TEST(TimeOfDay, HoursOfOneOrTwoDigitsAndMinutesOfTwo) {
  struct Case {
    const char* text;
    std::optional<int> minutes;
  };
  const Case cases[] = {
      {"8:00", 480},  {"08:00", 480}, {"0:00", 0},     {"23:59", 1439}, {"10:45", 645},
      {"24:00", {}},  {"8:60", {}},   {"8:5", {}},     {"8:005", {}},   {"008:00", {}},
      {"8.00", {}},   {"8:00 ", {}},  {" 8:00", {}},   {"+8:00", {}},   {":00", {}},
      {"8:", {}},     {"", {}},       {"8", {}},       {"８:00", {}},    {"8:0a", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(time_of_day(c.text), c.minutes) << '"' << c.text << '"';
}

PeriodTimes times_of(const std::string& periods) {
  const xml::Tag tags[] = {{"period", {"period", "starttime", "endtime"}}};
  std::vector<xml::ElementList> lists =
      xml::parse("test.xml", "<timetable>" + periods + "</timetable>", tags);
  return get_period_times(lists[0]);
}

TEST(PeriodTimes, TheFirstElementOfANumberCountsWhateverItsTimes) {
  const PeriodTimes times = times_of(R"(
      <period period="1" starttime="8:00" endtime="8:45"/>
      <period period="002" starttime="08:55" endtime="09:40"/>
      <period period="3" starttime="x" endtime="10:45"/>
      <period period="3" starttime="10:00" endtime="10:45"/>
      <period period="4" starttime="10:55"/>
      <period period="1" starttime="7:00" endtime="7:45"/>
      <period period="7" starttime="13:40" endtime="14:25"/>
      <period period="8" starttime="14:35" endtime="15:20"/>
      <period period="0" starttime="7:00" endtime="7:45"/>
      <period period="" starttime="7:00" endtime="7:45"/>
      <period period=" 5" starttime="7:00" endtime="7:45"/>)");
  EXPECT_EQ(times[0], (PeriodTime{480, 525}));
  EXPECT_EQ(times[1], (PeriodTime{535, 580}));
  EXPECT_EQ(times[2], std::nullopt);  // its first element's start is no time
  EXPECT_EQ(times[3], std::nullopt);  // no end
  EXPECT_EQ(times[4], std::nullopt);
  EXPECT_EQ(times[5], std::nullopt);
  EXPECT_EQ(times[6], (PeriodTime{820, 865}));
}

TEST(CurrentSlot, ThePeriodUnderWayOrTheNextOneOfToday) {
  PeriodTimes times;
  times[0] = PeriodTime{8 * 60, 8 * 60 + 45};
  times[2] = PeriodTime{10 * 60, 10 * 60 + 45};  // no time for period 2
  times[6] = PeriodTime{13 * 60 + 40, 14 * 60 + 25};
  struct Case {
    clock::LocalTime now;
    std::string code;
    std::string problem;
  };
  const Case cases[] = {
      {{1, 6, 30}, "K1", ""},     // before the first
      {{1, 8, 44}, "K1", ""},
      {{1, 8, 45}, "K3", ""},     // at its end a period is over; 2 has no time
      {{1, 10, 5}, "K3", ""},
      {{1, 10, 45}, "K7", ""},
      {{0, 14, 24}, "H7", ""},
      {{4, 12, 0}, "P7", ""},
      {{2, 14, 25}, "", "Ma már nincs több óra."},
      {{3, 23, 59}, "", "Ma már nincs több óra."},
      {{5, 10, 5}, "", "Hétvégén nincs tanítás."},
      {{6, 8, 0}, "", "Hétvégén nincs tanítás."},
  };
  for (const Case& c : cases) {
    const CurrentSlot slot = current_slot(times, c.now);
    EXPECT_EQ(slot.code, c.code) << c.now.weekday << " " << c.now.hour << ":" << c.now.minute;
    EXPECT_EQ(slot.problem, c.problem) << c.now.weekday << " " << c.now.hour << ":" << c.now.minute;
  }
  // Without any period's time the clock is not even asked about the weekend.
  EXPECT_EQ(current_slot(PeriodTimes{}, {5, 10, 0}).problem,
            "Az órarendben nincsenek az órák időpontjai.");
}

}  // namespace
}  // namespace pelvida

/*
 * Pins down how clock times are read and written, how two exports merge into one day, and which
 * slot or report a moment gets. The export tests build short XML snippets and send them through
 * the parser, so attributes are read as in a real export, while the current-slot tests fill the
 * array of times by hand. The expected reports are spelled out in Hungarian rather than taken from
 * the constants, so a changed wording fails here.
 */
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
  // Accepted rows are hours times 60 plus minutes: "10:45" is 600 + 45 = 645. Empty braces mean
  // nullopt. " 8:00" and "+8:00" have their colon at index 2, a place allowed for it, so it is the
  // reading of the hour that must refuse them. The full-width digit takes three bytes in UTF-8,
  // which puts its colon at index 3.
  const Case cases[] = {
      {"8:00", 480},  {"08:00", 480}, {"0:00", 0},     {"23:59", 1439}, {"10:45", 645},
      {"24:00", {}},  {"8:60", {}},   {"8:5", {}},     {"8:005", {}},   {"008:00", {}},
      {"8.00", {}},   {"8:00 ", {}},  {" 8:00", {}},   {"+8:00", {}},   {":00", {}},
      {"8:", {}},     {"", {}},       {"8", {}},       {"８:00", {}},    {"8:0a", {}},
  };
  // The quotes make a stray space or an empty text visible in a failure.
  for (const Case& c : cases) EXPECT_EQ(time_of_day(c.text), c.minutes) << '"' << c.text << '"';
}

// The `period` elements of an export holding `periods`.
xml::ElementList periods_of(const std::string& periods) {
  // One tag is asked for, so its elements are the list at index 0 of the result.
  const xml::Tag tags[] = {{"period", {"period", "starttime", "endtime"}}};
  // The root element is needed because XML allows one root, and a snippet may hold several
  // `period` elements or none.
  std::vector<xml::ElementList> lists =
      xml::parse("test.xml", "<timetable>" + periods + "</timetable>", tags);
  return lists[0];
}

PeriodTimes times_of(const std::string& periods) {
  return export_period_times(periods_of(periods));
}

TEST(TimeOfDay, WrittenAsTheSheetShowsIt) {
  EXPECT_EQ(time_of_day_text(0), "0:00");
  // Minutes below ten are padded, the hour is not.
  EXPECT_EQ(time_of_day_text(9 * 60 + 5), "9:05");
  // 1439, the last minute of a day.
  EXPECT_EQ(time_of_day_text(23 * 60 + 59), "23:59");
  EXPECT_EQ(period_time_text({9 * 60 + 50, 10 * 60 + 35}), "9:50–10:35");
  EXPECT_EQ(period_time_text({7 * 60 + 45, 8 * 60 + 30}), "7:45–8:30");
}

TEST(PeriodTimes, TheFirstElementOfANumberCountsWhateverItsTimes) {
  // Numbers are compared by value, so "002" is period 2 and "09" takes the place that the later
  // "9" asks for. The elements numbered 0, 10, empty or " 5" must leave no trace. The second
  // elements of 1, 3, 8 and 9 have good times, so a reader that let the last one win, or the first
  // valid one, would fail.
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
      <period period=" 5" starttime="7:00" endtime="7:45"/>
      <period period="09" starttime="15:30" endtime="16:15"/>
      <period period="9" starttime="17:00" endtime="17:45"/>
      <period period="10" starttime="16:25" endtime="17:10"/>
      <period period="8" starttime="18:00" endtime="18:45"/>)");
  // 8:00 to 8:45; the later element at 7:00 must not replace it.
  EXPECT_EQ(times[0], (PeriodTime{480, 525}));
  EXPECT_EQ(times[1], (PeriodTime{535, 580}));
  EXPECT_EQ(times[2], std::nullopt);  // its first element's start is no time
  EXPECT_EQ(times[3], std::nullopt);  // no end
  // " 5" has a space in front and is no number here, so period 5 stays empty.
  EXPECT_EQ(times[4], std::nullopt);
  EXPECT_EQ(times[5], std::nullopt);
  EXPECT_EQ(times[6], (PeriodTime{820, 865}));
  EXPECT_EQ(times[7], (PeriodTime{875, 920}));  // 8 and 9 read alike
  // 15:30 is 930 and 16:15 is 975, from the element numbered "09".
  EXPECT_EQ(times[8], (PeriodTime{930, 975}));
}

// Periods 8 and 9 as a school's two exports give them: the afternoon
// export's periods 1 and 2 when they come after the morning, else the main
// export's 8 and 9.
TEST(PeriodTimes, EightAndNineFromTheAfternoonExportWhenItTimesThemAfterTheMorning) {
  // Period 7 ends at 14:20, minute 860, which is the earliest start an afternoon period may have
  // in the rows using this morning.
  const std::string morning = R"(
      <period period="1" starttime="8:00" endtime="8:45"/>
      <period period="6" starttime="12:40" endtime="13:25"/>
      <period period="7" starttime="13:35" endtime="14:20"/>)";
  const std::string main_eight_nine = R"(
      <period period="8" starttime="14:35" endtime="15:20"/>
      <period period="9" starttime="15:30" endtime="16:15"/>)";
  // Starts at 14:30, minute 870, so both periods pass the limit of 860. They also start before the
  // main export's 8 and 9, which shows whose times were taken.
  const std::string afternoon = R"(
      <period period="1" starttime="14:30" endtime="15:15"/>
      <period period="2" starttime="15:25" endtime="16:10"/>)";
  // Period 1 at 8:00 is minute 480, far below 860, so these bells are turned down unless the
  // morning has no times.
  const std::string morning_bells = R"(
      <period period="1" starttime="8:00" endtime="8:45"/>
      <period period="2" starttime="8:55" endtime="9:40"/>)";
  const PeriodTime main8{14 * 60 + 35, 15 * 60 + 20};
  const PeriodTime main9{15 * 60 + 30, 16 * 60 + 15};
  const PeriodTime own1{14 * 60 + 30, 15 * 60 + 15};
  const PeriodTime own2{15 * 60 + 25, 16 * 60 + 10};
  struct Case {
    const char* what;
    std::string main;
    std::string afternoon;
    std::optional<PeriodTime> eighth;
    std::optional<PeriodTime> ninth;
  };
  // Each row gives the main export, the afternoon export and the day's expected periods 8 and 9.
  // The two rows at 14:20 and 14:19 (860 and 859) hold the limit from both sides. In the row where
  // period 7 has no end, the limit falls back to period 6's end at 13:25 (805), so a start at
  // 13:30 (810) is taken. With no main export the limit is 0 and even 8:00 counts.
  const Case cases[] = {
      {"the demo school: the afternoon's only", morning, afternoon, own1, own2},
      {"the afternoon's before the main export's", morning + main_eight_nine, afternoon, own1,
       own2},
      {"the morning's bells time nothing", morning, morning_bells, {}, {}},
      {"the morning's bells leave the main export's", morning + main_eight_nine,
       morning_bells, main8, main9},
      {"neither", morning, "", {}, {}},
      {"starting as 7 ends counts", morning,
       R"(<period period="1" starttime="14:20" endtime="15:05"/>)",
       PeriodTime{14 * 60 + 20, 15 * 60 + 5}, {}},
      {"starting a minute before 7 ends does not", morning + main_eight_nine,
       R"(<period period="1" starttime="14:19" endtime="15:05"/>)", main8, main9},
      {"each on its own: 1 without an end, 2 timed", morning + main_eight_nine,
       R"(<period period="1" starttime="14:30"/>
          <period period="2" starttime="15:25" endtime="16:10"/>)",
       main8, own2},
      {"the first element of a number counts", morning + main_eight_nine,
       R"(<period period="1" starttime="x" endtime="15:15"/>
          <period period="01" starttime="14:30" endtime="15:15"/>
          <period period="02" starttime="15:25" endtime="16:10"/>)",
       main8, own2},
      {"the afternoon's own 8 and 9 are not the day's", morning,
       R"(<period period="8" starttime="14:30" endtime="15:15"/>
          <period period="9" starttime="15:25" endtime="16:10"/>)",
       {}, {}},
      {"after the last timed of 1-7", R"(
          <period period="1" starttime="8:00" endtime="8:45"/>
          <period period="6" starttime="12:40" endtime="13:25"/>
          <period period="7" starttime="13:35"/>)",
       R"(<period period="1" starttime="13:30" endtime="14:15"/>)",
       PeriodTime{13 * 60 + 30, 14 * 60 + 15}, {}},
      {"no time for 1-7: any start", "", morning_bells, PeriodTime{8 * 60, 8 * 60 + 45},
       PeriodTime{8 * 60 + 55, 9 * 60 + 40}},
  };
  for (const Case& c : cases) {
    const PeriodTimes times = get_period_times(periods_of(c.main), periods_of(c.afternoon));
    // The main export read alone is the yardstick for periods 1-7: the afternoon's elements
    // numbered 1 and 2 must not leak into the day's own 1 and 2.
    const PeriodTimes main_times = times_of(c.main);
    for (int ora_idx = 0; ora_idx < kMorningPeriods; ++ora_idx)
      EXPECT_EQ(times[static_cast<std::size_t>(ora_idx)],
                main_times[static_cast<std::size_t>(ora_idx)])
          << c.what << ", period " << ora_idx + 1;
    EXPECT_EQ(times[7], c.eighth) << c.what;
    EXPECT_EQ(times[8], c.ninth) << c.what;
  }
}

TEST(CurrentSlot, ThePeriodUnderWayOrTheNextOneOfToday) {
  // Periods 2, 4, 5 and 6 are left without a time, so the search has gaps to step over both after
  // period 1 and after period 3.
  PeriodTimes times;
  times[0] = PeriodTime{8 * 60, 8 * 60 + 45};
  times[2] = PeriodTime{10 * 60, 10 * 60 + 45};  // no time for period 2
  times[6] = PeriodTime{13 * 60 + 40, 14 * 60 + 25};
  struct Case {
    clock::LocalTime now;
    std::string code;
    std::string problem;
  };
  // The clock is weekday, hour, minute, with weekday 0 giving the letter H and 5 and 6 the
  // weekend. At 8:44 (524) period 1's end, 525, is still later; at 8:45 it is not. At 14:25 (865)
  // period 7 is over too, and nothing timed is left.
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
    // The moment is the row's only label, so it is printed with both checks.
    EXPECT_EQ(slot.code, c.code) << c.now.weekday << " " << c.now.hour << ":" << c.now.minute;
    EXPECT_EQ(slot.problem, c.problem) << c.now.weekday << " " << c.now.hour << ":" << c.now.minute;
  }
  // Without any period's time the clock is not even asked about the weekend.
  EXPECT_EQ(current_slot(PeriodTimes{}, {5, 10, 0}).problem,
            "Az órarendben nincsenek az órák időpontjai.");
}

TEST(CurrentSlot, PeriodsEightAndNineUnderWayAreNoPeriodToSearch) {
  const std::string afternoon = "A 8. és a 9. órára nem lehet keresni.";
  const std::string no_more = "Ma már nincs több óra.";
  const std::string no_times = "Az órarendben nincsenek az órák időpontjai.";
  const std::string weekend = "Hétvégén nincs tanítás.";
  // Ends at 14:25, minute 865; from then on periods 8 and 9 decide which report is given.
  const PeriodTime seventh{13 * 60 + 40, 14 * 60 + 25};
  const PeriodTime eighth{14 * 60 + 35, 15 * 60 + 20};
  const PeriodTime ninth{15 * 60 + 30, 16 * 60 + 15};
  // The times of periods 1 and 7, and of the afternoon's as given.
  auto times_with = [&](std::optional<PeriodTime> p8, std::optional<PeriodTime> p9) {
    PeriodTimes times;
    times[0] = PeriodTime{8 * 60, 8 * 60 + 45};
    // Periods 1 and 7 are the same in each set built here, so rows differ in 8 and 9 alone.
    times[6] = seventh;
    // An empty optional leaves the period untimed.
    times[7] = p8;
    times[8] = p9;
    return times;
  };
  struct Case {
    const char* what;
    PeriodTimes times;
    clock::LocalTime now;
    std::string code;
    std::string problem;
  };
  // With both timed, the afternoon report runs from minute 865 to 974. In the break at 15:25 (925)
  // period 8 has ended at 920, but period 9's end at 975 is still ahead. At 16:15 it is not, and
  // the report changes. With one of the two untimed, the other's end alone sets that border. The
  // row with 8 ending at 12:45 shows that periods 1-7 are searched first whatever the clock order.
  const Case cases[] = {
      {"the last minute of 7", times_with(eighth, ninth), {1, 14, 24}, "K7", ""},
      {"at the end of 7, before 8", times_with(eighth, ninth), {1, 14, 25}, "", afternoon},
      {"during 8", times_with(eighth, ninth), {1, 14, 40}, "", afternoon},
      {"at the end of 8", times_with(eighth, ninth), {1, 15, 20}, "", afternoon},
      {"between 8 and 9", times_with(eighth, ninth), {1, 15, 25}, "", afternoon},
      {"the last minute of 9", times_with(eighth, ninth), {1, 16, 14}, "", afternoon},
      {"at the end of 9", times_with(eighth, ninth), {1, 16, 15}, "", no_more},
      {"late at night", times_with(eighth, ninth), {4, 23, 59}, "", no_more},
      {"during 8, 9 untimed", times_with(eighth, {}), {1, 15, 0}, "", afternoon},
      {"at the end of 8, 9 untimed", times_with(eighth, {}), {1, 15, 20}, "", no_more},
      {"before 9, 8 untimed", times_with({}, ninth), {1, 14, 40}, "", afternoon},
      {"at the end of 9, 8 untimed", times_with({}, ninth), {1, 16, 15}, "", no_more},
      {"no 8 or 9", times_with({}, {}), {1, 14, 40}, "", no_more},
      {"no 8 or 9, at the end of 7", times_with({}, {}), {1, 14, 25}, "", no_more},
      // A period 7 ending after 8 still names 7.
      {"7 ends after 8", times_with(PeriodTime{12 * 60, 12 * 60 + 45}, {}), {1, 14, 0}, "K7", ""},
      // The weekend and the missing times of periods 1-7 come first.
      {"a Saturday during 8", times_with(eighth, ninth), {5, 14, 40}, "", weekend},
      {"a Sunday between 8 and 9", times_with(eighth, ninth), {6, 15, 25}, "", weekend},
      {"only 8 and 9 timed", [&] {
         // Built by hand because times_with() would give periods 1 and 7 their times.
         PeriodTimes times;
         times[7] = eighth;
         times[8] = ninth;
         return times;
       }(), {1, 14, 40}, "", no_times},
  };
  // Code and problem are both compared, so a slot that came with a report would fail.
  for (const Case& c : cases) {
    const CurrentSlot slot = current_slot(c.times, c.now);
    EXPECT_EQ(slot.code, c.code) << c.what;
    EXPECT_EQ(slot.problem, c.problem) << c.what;
  }
}

}  // namespace
}  // namespace pelvida

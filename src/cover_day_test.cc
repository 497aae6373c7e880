#include "cover_day.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_files.h"
#include "orarend.h"
#include "orarend_du.h"
#include "pelvida.h"

namespace pelvida {
namespace {

// Monday: KOV teaches 9.A in periods 1-2 and 11.B in 4; OLA 11.B in 1 and
// 9.A in 3, and both 9.A and 11.B at once in 5; TOT 11.B in 2.
Tables school() {
  FakeFiles files;
  files.files[kMainExportPath] = R"(<timetable>
      <subject id="s1" short="mat"/><subject id="s2" short="ang"/>
      <class id="c1" name="9.A"/><class id="c2" name="11.B"/>
      <group id="g1" name="Egész osztály" classid="c1"/>
      <group id="g2" name="Egész osztály" classid="c2"/>
      <teacher id="t1" short="KOV"/><teacher id="t2" short="OLA"/><teacher id="t3" short="TOT"/>
      <lesson id="l1" teacherids="t1" subjectid="s1" groupids="g1"/>
      <lesson id="l2" teacherids="t1" subjectid="s1" groupids="g2"/>
      <lesson id="l3" teacherids="t2" subjectid="s2" groupids="g2"/>
      <lesson id="l4" teacherids="t2" subjectid="s2" groupids="g1"/>
      <lesson id="l5" teacherids="t2" subjectid="s2" groupids="g1,g2"/>
      <lesson id="l6" teacherids="t3" subjectid="s2" groupids="g2"/>
      <card lessonid="l1" days="10000" period="1"/><card lessonid="l1" days="10000" period="2"/>
      <card lessonid="l2" days="10000" period="4"/>
      <card lessonid="l3" days="10000" period="1"/><card lessonid="l4" days="10000" period="3"/>
      <card lessonid="l5" days="10000" period="5"/>
      <card lessonid="l6" days="10000" period="2"/>
    </timetable>)";
  files.files[kAfternoonExportPath] = "<timetable/>";
  return load_tables(files.loader());
}

constexpr std::uint32_t KOV = 0, OLA = 1, TOT = 2;

// The periods (1-9) of a mask.
std::vector<int> periods(std::uint16_t mask) {
  std::vector<int> found;
  for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx)
    if (mask >> ora_idx & 1) found.push_back(ora_idx + 1);
  return found;
}

// A teacher away for part of the day has only the lessons of that part
// listed, teaches the rest, and is free, and a candidate, in a gap of it.
TEST(GatherCoverDay, PartOfADay) {
  const Tables tables = school();
  const CoverIndex index(tables);
  const DayToCover day = gather_cover_day(tables, index, {{{KOV, {3, 9}}}, {}, 0, 0});
  ASSERT_EQ(day.listed.size(), 1u);
  EXPECT_EQ(day.listed[0].ora_idx + 1, 4);
  EXPECT_EQ(periods(day.taken[KOV]), (std::vector<int>{1, 2}));
  EXPECT_EQ(periods(day.away[KOV]), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
  // In period 3 KOV is away; a lesson of period 3 would not have him.
  EXPECT_FALSE(day.is_free(KOV, 2));
  // OLA away in period 1 only: she teaches 3 and 5, and her lesson of 1 is
  // listed with TOT, whose one lesson is in 2, free then.
  const DayToCover first_period_away = gather_cover_day(tables, index, {{{OLA, {1, 1}}}, {}, 0, 0});
  EXPECT_EQ(periods(first_period_away.taken[OLA]), (std::vector<int>{3, 5}));
  EXPECT_TRUE(first_period_away.is_in(OLA, 2));
  EXPECT_FALSE(first_period_away.is_in(OLA, 0));
  ASSERT_EQ(first_period_away.listed.size(), 1u);
  const std::vector<CoverCandidate> free_then =
      candidates_of(first_period_away, first_period_away.listed[0]);
  ASSERT_EQ(free_then.size(), 1u);
  EXPECT_EQ(free_then[0].teacher, TOT);
  EXPECT_EQ(free_then[0].lessons, 1);
  EXPECT_EQ(free_then[0].distance, 1);
}

// A class away: its lessons need no cover, and a colleague whose every
// lesson of a period has its classes away is free then; a lesson of two
// classes goes on while one of them is in.
TEST(GatherCoverDay, AClassAway) {
  const Tables tables = school();
  const CoverIndex index(tables);
  const CoverIndex::TextKey eleven_b = index.class_key("11.B");
  const DayToCover day =
      gather_cover_day(tables, index, {{{KOV, {}}}, {{eleven_b, {1, 4}}}, 0, 0});
  ASSERT_EQ(day.listed.size(), 3u);
  EXPECT_FALSE(day.listed[0].classes_away);  // 9.A in period 1
  EXPECT_FALSE(day.listed[1].classes_away);  // 9.A in period 2
  EXPECT_TRUE(day.listed[2].classes_away);   // 11.B in period 4
  EXPECT_TRUE(candidates_of(day, day.listed[2]).empty());
  // OLA's 11.B lesson of period 1 falls away; her lesson of both classes in
  // period 5 stays, 11.B being away only up to period 4.
  EXPECT_EQ(periods(day.taken[OLA]), (std::vector<int>{3, 5}));
  EXPECT_EQ(periods(day.taken[TOT]), std::vector<int>{});
  EXPECT_TRUE(day.is_free(OLA, 0));
  EXPECT_TRUE(day.is_free(TOT, 1));
  std::vector<std::uint32_t> free_in_2;
  for (const CoverCandidate& c : candidates_of(day, day.listed[1])) free_in_2.push_back(c.teacher);
  EXPECT_EQ(free_in_2, (std::vector<std::uint32_t>{OLA, TOT}));
  // The whole day away: the lesson of both classes in period 5 stays too.
  const DayToCover all_day =
      gather_cover_day(tables, index, {{}, {{eleven_b, {}}}, 0, 0});
  EXPECT_EQ(periods(all_day.taken[OLA]), (std::vector<int>{3, 5}));
}

}  // namespace
}  // namespace pelvida

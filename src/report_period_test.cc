/*
 * Checks which typed periods are accepted or refused, the month around a date, and the texts and
 * file names made from a period. The first two tests walk tables of typed text and expected
 * result, so a new case is one more row; the others compare single calls.
 */
#include "report_period.h"

#include <string>

#include <gtest/gtest.h>

namespace pelvida {
namespace {

using Kind = ReportPeriod::Kind;

TEST(ReadReportPeriod, AMonthTwoDatesOrASchoolYear) {
  struct Case {
    std::string typed;
    ReportPeriod period;
  };
  // The rows include a February of 29 days, several spaces between the dates, one day typed twice,
  // a stretch over New Year, and a school year whose second half wraps to 00.
  const Case cases[] = {
      {"2026-12", {Kind::kMonth, {2026, 12, 1}, {2026, 12, 31}}},
      {"2028-02", {Kind::kMonth, {2028, 2, 1}, {2028, 2, 29}}},
      {"2026-09-01 2026-12-18", {Kind::kDays, {2026, 9, 1}, {2026, 12, 18}}},
      {"2026-09-01   2026-12-18", {Kind::kDays, {2026, 9, 1}, {2026, 12, 18}}},
      {"2026-12-15 2026-12-15", {Kind::kDays, {2026, 12, 15}, {2026, 12, 15}}},
      {"2026-12-01 2027-01-31", {Kind::kDays, {2026, 12, 1}, {2027, 1, 31}}},
      {"2026/27", {Kind::kSchoolYear, {2026, 9, 1}, {2027, 8, 31}}},
      {"2099/00", {Kind::kSchoolYear, {2099, 9, 1}, {2100, 8, 31}}},
      {"0001/02", {Kind::kSchoolYear, {1, 9, 1}, {2, 8, 31}}},
  };
  for (const Case& c : cases) {
    const auto read = read_report_period(c.typed);
    // ASSERT ends the test here, since std::get below would throw on the other alternative. The
    // text after << is built only on failure, when the variant does hold a PeriodProblem.
    ASSERT_TRUE(std::holds_alternative<ReportPeriod>(read))
        << c.typed << ": " << std::get<PeriodProblem>(read).message;
    EXPECT_EQ(std::get<ReportPeriod>(read), c.period) << c.typed;
  }
}

TEST(ReadReportPeriod, SaysWhatIsWrong) {
  // The constant in report_period.cc has internal linkage, so its wording stands here a second
  // time and must change with it.
  const std::string shapes =
      "Az időszak egy hónap (2026-12), két dátum (2026-09-01 2026-12-18) vagy egy tanév "
      "(2026/27).";
  struct Case {
    std::string typed;
    std::string message;
  };
  // Rows close to a valid form reach different checks: "2026/+7" has the right length but a sign,
  // while "9999/00" passes the check on following years and fails on the range.
  const Case cases[] = {
      {"", shapes},
      {" ", shapes},
      {"december", shapes},
      {"2026-1", shapes},
      {" 2026-12", shapes},
      {"2026.12", shapes},
      {"2026-12-15", shapes},  // one day is typed as the same date twice
      {"2026-09-01 2026-12", shapes},
      {"2026-09-01 2026-12-18 2027-01-31", shapes},
      {" 2026-09-01 2026-12-18", shapes},
      {"2026-09-01 2026-12-18 ", shapes},
      {"2026-09-01\t2026-12-18", shapes},
      {"2026/2027", shapes},
      {"2026/7", shapes},
      {"26/27", shapes},
      {"2026/+7", shapes},
      {"2026-13", "Nem létező hónap!"},
      {"0000-12", "Nem létező hónap!"},
      {"2026-02-30 2026-03-01", "Nincs ilyen nap a naptárban: 2026-02-30."},
      {"2026-02-01 2026-02-29", "Nincs ilyen nap a naptárban: 2026-02-29."},
      {"2026-12-18 2026-09-01", "Az első dátum nem lehet későbbi a másodiknál."},
      {"2026/28", "A tanév két egymást követő év, például 2026/27."},
      {"2026/26", "A tanév két egymást követő év, például 2026/27."},
      {"9999/00", "Nem létező tanév!"},
      {"0000/01", "Nem létező tanév!"},
  };
  for (const Case& c : cases) {
    const auto read = read_report_period(c.typed);
    ASSERT_TRUE(std::holds_alternative<PeriodProblem>(read)) << c.typed;
    EXPECT_EQ(std::get<PeriodProblem>(read).message, c.message) << c.typed;
  }
}

TEST(ReportPeriod, TheMonthOfADay) {
  EXPECT_EQ(month_period({2026, 12, 15}), (ReportPeriod{Kind::kMonth, {2026, 12, 1}, {2026, 12, 31}}));
  // The first day of a month belongs to that month, and 2027 is no leap year, so the end is the
  // 28th.
  EXPECT_EQ(month_period({2027, 2, 1}), (ReportPeriod{Kind::kMonth, {2027, 2, 1}, {2027, 2, 28}}));
}

TEST(ReportPeriod, NamesAndTableFiles) {
  const ReportPeriod month{Kind::kMonth, {2026, 12, 1}, {2026, 12, 31}};
  const ReportPeriod days{Kind::kDays, {2026, 9, 1}, {2026, 12, 18}};
  const ReportPeriod year{Kind::kSchoolYear, {2026, 9, 1}, {2027, 8, 31}};
  // The second year is 2100, so its short form must keep both zeros.
  const ReportPeriod turn{Kind::kSchoolYear, {2099, 9, 1}, {2100, 8, 31}};
  EXPECT_EQ(report_period_text(month), "2026. december");
  EXPECT_EQ(report_period_text(days), "2026-09-01 – 2026-12-18");
  EXPECT_EQ(report_period_text(year), "2026/27. tanév (2026-09-01 – 2027-08-31)");
  EXPECT_EQ(report_period_text(turn), "2099/00. tanév (2099-09-01 – 2100-08-31)");
  EXPECT_EQ(report_table_file_name(month), "2026-12.csv");
  EXPECT_EQ(report_table_file_name({Kind::kMonth, {2026, 1, 1}, {2026, 1, 31}}), "2026-01.csv");
  EXPECT_EQ(report_table_file_name(days), "2026-09-01_2026-12-18.csv");
  EXPECT_EQ(report_table_file_name(year), "2026-09-01_2027-08-31.csv");
}

}  // namespace
}  // namespace pelvida

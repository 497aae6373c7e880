// The stretch of days menu 9 counts, as it is typed: a month ("2026-12"),
// the days between two dates ("2026-09-01 2026-12-18"), or a school year
// ("2026/27": 1 September to 31 August).
#ifndef PELVIDA_REPORT_PERIOD_H_
#define PELVIDA_REPORT_PERIOD_H_

#include <string>
#include <string_view>
#include <variant>

#include "calendar.h"

namespace pelvida {

// Days from `first` to `last`, both included, first <= last, and what
// they were typed as.
struct ReportPeriod {
  enum class Kind { kMonth, kDays, kSchoolYear };
  Kind kind = Kind::kMonth;
  Date first;
  Date last;
  friend bool operator==(const ReportPeriod&, const ReportPeriod&) = default;
};

// Why a typed period was not taken: the line the answer gives after
// "HIBA!", in Hungarian.
struct PeriodProblem {
  std::string message;
};

// The period `text` names, nothing around it: "YYYY-MM" (read_month),
// "YYYY-MM-DD YYYY-MM-DD" (read_date; one space or more between, the first
// no later than the second), or "YYYY/YY", a school year whose second year
// follows the first ("2026/27", "2099/00"). Else why not: its shape, a
// month or a day the calendar has not, the dates in the wrong order, or a
// school year's years that do not follow each other.
std::variant<ReportPeriod, PeriodProblem> read_report_period(std::string_view text);

// The month that holds `date`, as a period.
ReportPeriod month_period(Date date);

// How the answers name the period: "2026. december", "2026-09-01 –
// 2026-12-18", "2026/27. tanév (2026-09-01 – 2027-08-31)".
std::string report_period_text(const ReportPeriod& period);

// The period's table in the record folder: "2026-12.csv" for a month,
// "2026-09-01_2026-12-18.csv" for days or a school year.
std::string report_table_file_name(const ReportPeriod& period);

}  // namespace pelvida

#endif  // PELVIDA_REPORT_PERIOD_H_

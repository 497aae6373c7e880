/*
 * Turns a typed stretch of days into a first and last date, and such a stretch back into the text
 * and file name that show it. The shapes are tried in a fixed order: two dates, then a school year
 * if there is a slash, then a month. Each helper answers with its value or a ready Hungarian
 * message, which the reader passes on unchanged.
 */
#include "report_period.h"

#include <vector>

#include "util.h"

namespace pelvida {
namespace {

// What a text of no known shape is told.
constexpr std::string_view kShapes =
    "Az időszak egy hónap (2026-12), két dátum (2026-09-01 2026-12-18) vagy egy tanév "
    "(2026/27).";

// The words of `text` between runs of spaces.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view word : split_at(text, ' '))
    if (!word.empty()) words.push_back(word);
  return words;
}

// "YYYY/YY": the school year from 1 September of YYYY.
std::variant<ReportPeriod, PeriodProblem> read_school_year(std::string_view text) {
  // The length is tested first, so text[4] and the substr calls below stay inside the text.
  if (text.size() != 7 || text[4] != '/') return PeriodProblem{std::string(kShapes)};
  const std::optional<long> first = whole_number(text.substr(0, 4), 9999);
  const std::optional<long> second = whole_number(text.substr(5), 99);
  if (!first || !second) return PeriodProblem{std::string(kShapes)};
  // Only the last two digits of the second year are typed: 2026 + 1 = 2027 gives 27, and 2099 + 1
  // = 2100 gives 0, which matches "00".
  if ((*first + 1) % 100 != *second)
    return PeriodProblem{"A tanév két egymást követő év, például 2026/27."};
  // 9999/00 passes the test above, as 10000 % 100 is 0, but would end in the year 10000; 0000/01
  // passes it too and is refused for its year 0.
  if (*first < 1 || *first >= 9999) return PeriodProblem{"Nem létező tanév!"};
  const int year = static_cast<int>(*first);
  return ReportPeriod{ReportPeriod::Kind::kSchoolYear, {year, 9, 1}, {year + 1, 8, 31}};
}

// The date `text` names, or why not.
std::variant<Date, PeriodProblem> date_in(std::string_view text) {
  const std::variant<Date, DateProblem> date = read_date(text);
  if (const Date* found = std::get_if<Date>(&date)) return *found;
  if (std::get<DateProblem>(date) == DateProblem::kNoSuchDay)
    return PeriodProblem{"Nincs ilyen nap a naptárban: " + printable_text(text) + "."};
  return PeriodProblem{std::string(kShapes)};
}

}  // namespace

std::variant<ReportPeriod, PeriodProblem> read_report_period(std::string_view text) {
  // Spaces are taken only between two dates.
  const std::vector<std::string_view> words = words_of(text);
  // Two words mean the text is not empty, so front() and back() may be read. A text with an outer
  // space falls through to the readers below.
  if (words.size() == 2 && text.front() != ' ' && text.back() != ' ') {
    const std::variant<Date, PeriodProblem> first = date_in(words[0]);
    if (const PeriodProblem* problem = std::get_if<PeriodProblem>(&first)) return *problem;
    const std::variant<Date, PeriodProblem> last = date_in(words[1]);
    if (const PeriodProblem* problem = std::get_if<PeriodProblem>(&last)) return *problem;
    // Equal dates pass, which is how a single day is given.
    if (std::get<Date>(last) < std::get<Date>(first))
      return PeriodProblem{"Az első dátum nem lehet későbbi a másodiknál."};
    return ReportPeriod{ReportPeriod::Kind::kDays, std::get<Date>(first), std::get<Date>(last)};
  }
  if (text.find('/') != std::string_view::npos) return read_school_year(text);
  const std::variant<YearMonth, DateProblem> month = read_month(text);
  if (const YearMonth* found = std::get_if<YearMonth>(&month))
    return ReportPeriod{ReportPeriod::Kind::kMonth, first_day_of(*found), last_day_of(*found)};
  if (std::get<DateProblem>(month) == DateProblem::kNoSuchDay)
    return PeriodProblem{"Nem létező hónap!"};
  return PeriodProblem{std::string(kShapes)};
}

ReportPeriod month_period(Date date) {
  const YearMonth month = month_of(date);
  return {ReportPeriod::Kind::kMonth, first_day_of(month), last_day_of(month)};
}

std::string report_period_text(const ReportPeriod& period) {
  const std::string days = date_text(period.first) + " – " + date_text(period.last);
  switch (period.kind) {
    case ReportPeriod::Kind::kMonth: return long_month_text(month_of(period.first));
    case ReportPeriod::Kind::kSchoolYear: {
      // The remainder loses a leading zero, which is put back below: 2100 gives "0", shown as
      // "00".
      const std::string last_year = std::to_string(period.last.year % 100);
      return std::to_string(period.first.year) + "/" + (last_year.size() < 2 ? "0" : "") +
             last_year + ". tanév (" + days + ")";
    }
    case ReportPeriod::Kind::kDays: break;
  }
  return days;
}

std::string report_table_file_name(const ReportPeriod& period) {
  // A school year shares the form of two dates, so 2026/27 and the same days typed as dates give
  // the same file name.
  if (period.kind == ReportPeriod::Kind::kMonth) return month_text(month_of(period.first)) + ".csv";
  return date_text(period.first) + "_" + date_text(period.last) + ".csv";
}

}  // namespace pelvida

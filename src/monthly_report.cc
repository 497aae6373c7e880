#include "monthly_report.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

#include "cover_sheet.h"
#include "cover_log.h"
#include "platform/file.h"
#include "platform/unicode.h"
#include "util.h"

namespace pelvida {
namespace {

// The table's columns after the code, each as wide as its heading, with
// two spaces before each.
constexpr std::string_view kCodeHeading = "Tanár";
constexpr std::string_view kHeadings[] = {"Helyettesített", "ebből szakszerű",
                                          "Őt helyettesítették"};
constexpr std::size_t kLineWidth = 80;

// The month asked for; nullopt once it is reported.
std::optional<YearMonth> month_asked(console::Console& console, const clock::Now& now) {
  console::OfferedCompletions offered(console, {}, "months");
  const std::string line = ask(console, "Melyik hónap? (pl. 2026-12, Enter: ez a hónap) ");
  if (line.empty() && !console.line_was_cut()) {
    if (const std::optional<Date> today = date_of(now())) return month_of(*today);
    console.out() << "HIBA!\n" << kNoDateReport << "\n";
    return std::nullopt;
  }
  const std::variant<YearMonth, DateProblem> month =
      console.line_was_cut() ? DateProblem::kNotADate : read_month(line);
  if (const DateProblem* problem = std::get_if<DateProblem>(&month)) {
    console.out() << "HIBA!\n"
                  << (*problem == DateProblem::kNoSuchDay
                          ? "Nem létező hónap!"
                          : "A hónapot ÉÉÉÉ-HH alakban kell megadni (pl. 2026-12).")
                  << "\n";
    return std::nullopt;
  }
  return std::get<YearMonth>(month);
}

// `text` and spaces after it up to `width` columns.
std::string padded(const std::string& text, std::size_t width) {
  const std::size_t used = unicode::display_width(text);
  return text + std::string(used < width ? width - used : 0, ' ');
}

// `number` after spaces, `width` columns in all.
std::string right_aligned(int number, std::size_t width) {
  const std::string digits = std::to_string(number);
  return std::string(digits.size() < width ? width - digits.size() : 0, ' ') + digits;
}

// The table by colleague: a heading, then a row a colleague. The code
// column is as wide as the widest code, within the line; a code wider than
// that stands on a line of its own, its numbers on the next.
void print_table(std::ostream& out, const std::vector<ColleagueTally>& colleagues) {
  std::size_t numbers_width = 0;
  for (std::string_view heading : kHeadings) numbers_width += 2 + unicode::display_width(heading);
  const std::size_t widest = kLineWidth - numbers_width;
  std::vector<std::string> codes;
  std::size_t code_width = unicode::display_width(kCodeHeading);
  for (const ColleagueTally& colleague : colleagues) {
    codes.push_back(printable_text(colleague.code));
    code_width = std::max(code_width, std::min(widest, unicode::display_width(codes.back())));
  }
  out << padded(std::string(kCodeHeading), code_width);
  for (std::string_view heading : kHeadings) out << "  " << heading;
  out << "\n";
  for (std::size_t i = 0; i < colleagues.size(); ++i) {
    const ColleagueTally& colleague = colleagues[i];
    if (unicode::display_width(codes[i]) > code_width)
      out << codes[i] << "\n" << std::string(code_width, ' ');
    else
      out << padded(codes[i], code_width);
    const int numbers[] = {colleague.covers, colleague.qualified, colleague.covered};
    for (std::size_t column = 0; column < std::size(numbers); ++column)
      out << "  " << right_aligned(numbers[column], unicode::display_width(kHeadings[column]));
    out << "\n";
  }
}


}  // namespace

MonthTally tally_month(std::span<const CoverDay> days) {
  std::map<std::string, ColleagueTally> by_code;  // std::string compares bytes
  MonthTally tally;
  for (const CoverDay& day : days)
    for (const CoverLine& line : day.lines) {
      if (line.kind == CoverLine::Kind::kCancelled) tally.cancelled.push_back({day.date, &line});
      if (line.kind != CoverLine::Kind::kCover) continue;
      ColleagueTally& substitute = by_code[line.substitute];
      ++substitute.covers;
      if (line.qualified) ++substitute.qualified;
      for (std::size_t i = 0; i < line.absent.size(); ++i)
        if (std::find(line.absent.begin(), line.absent.begin() + i, line.absent[i]) ==
            line.absent.begin() + i)
          ++by_code[line.absent[i]].covered;
    }
  for (auto& [code, colleague] : by_code) {
    colleague.code = code;
    tally.colleagues.push_back(std::move(colleague));
  }
  return tally;
}

void havi_kimutatas(console::Console& console, const std::string& record_folder,
                    const clock::Now& now) {
  const std::optional<YearMonth> month = month_asked(console, now);
  if (!month) return;
  std::ostream& out = console.out();
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(record_folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  const cover_log::Log& log = std::get<cover_log::Log>(opened);
  if (!log.exists()) {
    out << "\nMég nincs mentett helyettesítés.\n";
    return;
  }
  cover_log::Read<std::vector<CoverDay>> read = log.read_days(first_day_of(*month), last_day_of(*month));
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&read)) {
    out << "HIBA!\n" << failure->message << "\n";
    return;
  }
  const std::vector<CoverDay>& days = std::get<std::vector<CoverDay>>(read);
  const auto no_lines = [](const CoverDay& day) { return day.lines.empty(); };
  if (std::all_of(days.begin(), days.end(), no_lines)) {
    out << "\n" << long_month_text(*month) << ": nincs mentett helyettesítés.\n";
    return;
  }

  const MonthTally tally = tally_month(days);
  out << "\nHelyettesítések: " << long_month_text(*month) << "\n";
  if (tally.colleagues.empty())
    out << "Senki sem helyettesített.\n";
  else
    print_table(out, tally.colleagues);
  if (tally.cancelled.empty()) {
    out << "\nElmaradt óra nem volt.\n";
  } else {
    out << "\nElmaradt órák:\n";
    for (const CancelledLesson& cancelled : tally.cancelled)
      out << date_text(cancelled.date) << " " << kWeekdayNamesInText[weekday_of(cancelled.date)]
          << ", " << cancelled.line->period << ". óra: " << printable_text(cancelled.line->lesson)
          << " (hiányzó: " << printable_text(absent_text(*cancelled.line)) << ")\n";
  }

  const std::string table_path = record_folder + "/" + month_table_file_name(*month);
  if (std::optional<file::WriteFailure> failure =
          file::write_file(table_path, cover_table_csv(days)))
    out << "\nHIBA!\n" << failure->message << "\n";
  else
    out << "\nA hónap sorai táblázatban: " << table_path << "\n";
}

}  // namespace pelvida

#include "monthly_report.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

#include "cover_dialogue.h"
#include "cover_log.h"
#include "cover_sheet.h"
#include "platform/file.h"
#include "platform/unicode.h"
#include "report_period.h"
#include "util.h"

namespace pelvida {
namespace {

// A column of the table by colleague: its heading, the short one that a
// narrow terminal gets, what the short one stands for, and its count.
struct Column {
  std::string_view heading;
  std::string_view short_heading;
  std::string_view meaning;
  int ColleagueTally::*count;
};
// The full headings make a line of 80 columns with the total's label.
constexpr Column kColumns[] = {
    {"Helyettesített", "H", "helyettesített", &ColleagueTally::covers},
    {"szakszerű", "Sz", "ebből szakszerű", &ColleagueTally::qualified},
    {"felügyelet", "F", "ebből felügyelet", &ColleagueTally::supervised},
    {"összevonás", "Ö", "ebből összevonás", &ColleagueTally::merged},
    {"Őt helyettesítették", "Őt", "őt helyettesítették", &ColleagueTally::covered},
};
constexpr std::string_view kCodeHeading = "Tanár";
constexpr std::string_view kTotalLabel = "Összesen";
// The width of a line when the output is not a terminal.
constexpr std::size_t kLineWidth = 80;

// The period asked for; nullopt once it is reported.
std::optional<ReportPeriod> period_asked(console::Console& console, const clock::Now& now) {
  console::OfferedCompletions offered(console, {}, "months");
  const std::string line = ask(
      console, "Melyik időszak? (2026-12, 2026-09-01 2026-12-18 vagy 2026/27; Enter: ez a hónap) ");
  if (line.empty() && !console.line_was_cut()) {
    if (const std::optional<Date> today = date_of(now())) return month_period(*today);
    console.out() << "HIBA!\n";
    print_breaking(console, std::string(kNoDateReport));
    return std::nullopt;
  }
  // A cut line is never a period; nor is an empty text, which says so.
  const std::variant<ReportPeriod, PeriodProblem> period =
      read_report_period(console.line_was_cut() ? std::string_view() : std::string_view(line));
  if (const PeriodProblem* problem = std::get_if<PeriodProblem>(&period)) {
    console.out() << "HIBA!\n";
    print_breaking(console, problem->message);
    return std::nullopt;
  }
  return std::get<ReportPeriod>(period);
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

// The table by colleague: a heading, a row a colleague, the total. Each
// count's column is as wide as its heading or its total, two spaces before
// it; the code column as wide as the widest code within the line, which
// is the terminal's width, else 80 columns; a code wider than that stands
// on a line of its own, its counts on the next. When the full headings do
// not fit the line, the short ones do, and a line under the table says
// what they stand for.
void print_table(console::Console& console, const CoverTally& tally) {
  std::ostream& out = console.out();
  const std::size_t line_width = console.width().value_or(kLineWidth);
  const std::size_t label_width =
      std::max(unicode::display_width(kCodeHeading), unicode::display_width(kTotalLabel));
  bool short_headings = false;
  auto heading_of = [&](const Column& column) {
    return short_headings ? column.short_heading : column.heading;
  };
  // A count's column: its heading, or its total (the widest count) when wider.
  auto width_of = [&](const Column& column) {
    return std::max(unicode::display_width(heading_of(column)),
                    std::to_string(tally.total.*column.count).size());
  };
  auto counts_width = [&] {
    std::size_t width = 0;
    for (const Column& column : kColumns) width += 2 + width_of(column);
    return width;
  };
  short_headings = label_width + counts_width() > line_width;
  const std::size_t numbers_width = counts_width();
  const std::size_t widest = line_width > numbers_width ? line_width - numbers_width : 0;
  std::vector<std::string> codes;
  std::size_t code_width = label_width;
  for (const ColleagueTally& colleague : tally.colleagues) {
    codes.push_back(printable_text(colleague.code));
    code_width = std::max(code_width, std::min(widest, unicode::display_width(codes.back())));
  }

  // Headings over their counts, right-aligned as the counts are.
  out << padded(std::string(kCodeHeading), code_width);
  for (const Column& column : kColumns) {
    const std::string heading(heading_of(column));
    out << "  " << std::string(width_of(column) - unicode::display_width(heading), ' ')
        << heading;
  }
  out << "\n";
  auto print_counts = [&](const ColleagueTally& counts) {
    for (const Column& column : kColumns)
      out << "  " << right_aligned(counts.*column.count, width_of(column));
    out << "\n";
  };
  for (std::size_t i = 0; i < tally.colleagues.size(); ++i) {
    if (unicode::display_width(codes[i]) > code_width)
      out << codes[i] << "\n" << std::string(code_width, ' ');
    else
      out << padded(codes[i], code_width);
    print_counts(tally.colleagues[i]);
  }
  out << padded(std::string(kTotalLabel), code_width);
  print_counts(tally.total);
  if (short_headings) {
    std::string meanings;
    for (const Column& column : kColumns)
      (((meanings += meanings.empty() ? "" : ", ") += column.short_heading) += ": ") +=
          column.meaning;
    print_breaking(console, meanings + ".");
  }
}

// The period's subject in the answer's last line: "A hónap", "A tanév",
// "Az időszak".
std::string_view period_noun(const ReportPeriod& period) {
  switch (period.kind) {
    case ReportPeriod::Kind::kMonth: return "A hónap";
    case ReportPeriod::Kind::kSchoolYear: return "A tanév";
    case ReportPeriod::Kind::kDays: break;
  }
  return "Az időszak";
}

}  // namespace

CoverTally tally_covers(std::span<const CoverDay> days) {
  std::map<std::string, ColleagueTally> by_code;
  CoverTally tally;
  for (const CoverDay& day : days)
    for (const CoverLine& line : day.lines) {
      if (line.kind == CoverLine::Kind::kCancelled) tally.cancelled.push_back({day.date, &line});
      if (!counts_as_cover(line)) continue;
      ColleagueTally& substitute = by_code[line.substitute];
      ++substitute.covers;
      ++(line.qualified ? substitute.qualified : substitute.supervised);
      if (line.kind == CoverLine::Kind::kMerged) ++substitute.merged;
      for (std::size_t i = 0; i < line.absent.size(); ++i)
        if (std::find(line.absent.begin(), line.absent.begin() + i, line.absent[i]) ==
            line.absent.begin() + i)
          ++by_code[line.absent[i]].covered;
    }
  for (auto& [code, colleague] : by_code) {
    colleague.code = code;
    for (const Column& column : kColumns) tally.total.*column.count += colleague.*column.count;
    tally.colleagues.push_back(std::move(colleague));
  }
  std::sort(tally.colleagues.begin(), tally.colleagues.end(),
            [](const ColleagueTally& a, const ColleagueTally& b) {
              if (a.covers != b.covers) return a.covers > b.covers;
              return unicode::hungarian_less(a.code, b.code);
            });
  return tally;
}

void havi_kimutatas(console::Console& console, const std::string& record_folder,
                    const clock::Now& now) {
  const std::optional<ReportPeriod> period = period_asked(console, now);
  if (!period) return;
  std::ostream& out = console.out();
  cover_log::Read<cover_log::Log> opened = cover_log::Log::open_for_reading(record_folder);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&opened)) {
    out << "HIBA!\n";
    print_breaking(console, failure->message);
    return;
  }
  const cover_log::Log& log = std::get<cover_log::Log>(opened);
  if (!log.exists()) {
    out << "\n";
    print_breaking(console, "Még nincs mentett helyettesítés.");
    return;
  }
  cover_log::Read<std::vector<CoverDay>> read = log.read_days(period->first, period->last);
  if (const cover_log::Failure* failure = std::get_if<cover_log::Failure>(&read)) {
    out << "HIBA!\n";
    print_breaking(console, failure->message);
    return;
  }
  const std::vector<CoverDay>& days = std::get<std::vector<CoverDay>>(read);
  const auto no_lines = [](const CoverDay& day) { return day.lines.empty(); };
  const bool empty = std::all_of(days.begin(), days.end(), no_lines);

  out << "\n";
  if (empty) {
    print_breaking(console, report_period_text(*period) + ": nincs mentett helyettesítés.");
  } else {
    const CoverTally tally = tally_covers(days);
    print_breaking(console, "Helyettesítések: " + report_period_text(*period));
    if (tally.colleagues.empty())
      print_breaking(console, "Senki sem helyettesített.");
    else
      print_table(console, tally);
    out << "\n";
    if (tally.cancelled.empty()) {
      print_breaking(console, "Elmaradt óra nem volt.");
    } else {
      print_breaking(console, "Elmaradt órák:");
      for (const CancelledLesson& cancelled : tally.cancelled)
        print_breaking(console,
                       date_text(cancelled.date) + " " +
                           std::string(kWeekdayNamesInText[weekday_of(cancelled.date)]) + ", " +
                           std::to_string(cancelled.line->period) +
                           ". óra: " + printable_text(cancelled.line->lesson) + " (hiányzó: " +
                           printable_text(absent_text(*cancelled.line)) + ")");
    }
  }

  // Written even without lines, so that no older table of the period
  // stays behind.
  const std::string table_path = record_folder + "/" + report_table_file_name(*period);
  if (std::optional<file::WriteFailure> failure =
          file::write_file(table_path, cover_table_csv(days))) {
    out << "\nHIBA!\n";
    print_breaking(console, failure->message);
  } else {
    out << "\n";
    print_breaking(console, std::string(period_noun(*period)) +
                                (empty ? " táblázata üres: " : " sorai táblázatban: ") +
                                table_path);
  }
}

}  // namespace pelvida

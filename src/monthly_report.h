// The cover report (menu choice 9): from the cover log, over a month, some
// days or a school year, per colleague the lessons they took, of which
// qualified, supervised and merged, and their own lessons taken by others;
// the lessons cancelled; and the period's lines as a table for a
// spreadsheet.
#ifndef PELVIDA_MONTHLY_REPORT_H_
#define PELVIDA_MONTHLY_REPORT_H_

#include <span>
#include <string>
#include <vector>

#include "calendar.h"
#include "cover_record.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace pelvida {

// One colleague's lessons over the period.
struct ColleagueTally {
  std::string code;
  // Lessons they took: a cover, or a class merged into a lesson of theirs
  // (kCover and kMerged lines naming them).
  int covers = 0;
  int qualified = 0;   // of those, in a subject they teach ("szakszerű")
  int supervised = 0;  // of those, in a subject they do not: covers - qualified ("felügyelet")
  int merged = 0;      // of those, merges ("összevonás")
  int covered = 0;     // lessons of theirs that a colleague took (a cover or a merge)
  friend bool operator==(const ColleagueTally&, const ColleagueTally&) = default;
};

// A lesson not held, and its day.
struct CancelledLesson {
  Date date;
  const CoverLine* line;  // one of the days' lines
};

// What the report counts.
struct CoverTally {
  // Each colleague who took a lesson or whose lesson was taken, most
  // covers first, then by code in Hungarian alphabetical order
  // (unicode::hungarian_less).
  std::vector<ColleagueTally> colleagues;
  // The sum of each column of `colleagues` (code empty).
  ColleagueTally total;
  // The cancelled lines, by date and plan order.
  std::vector<CancelledLesson> cancelled;
};

// The tally of `days` (days of the log, by date). A line with several
// absent colleagues counts for each of them (a code named twice on a line,
// once); a line held by its other teachers, one of classes away and one
// that names no colleague count for no one.
CoverTally tally_covers(std::span<const CoverDay> days);

// Menu choice 9. Asks for the period (read_report_period: "2026-12",
// "2026-09-01 2026-12-18", "2026/27"; Enter: the month of the clock's date,
// by `now`), reads its days from the log in `record_folder` (relative to
// the working folder; see cover_log::Log), shows the tally (a table by
// colleague with a total row, then the cancelled lessons) and writes the
// period's lines as a CSV table into that folder (cover_table_csv; the
// header alone for a period without lines, in place of any older table),
// saying where. A period typed wrong gets "HIBA!" and a line, a missing log
// a line saying that nothing is saved yet, a log that cannot be read
// "HIBA!" and its report; the log is only read (a save that was cut off is
// rolled back first, as any use of the log does). Every text from the log
// is shown through printable_text(). On a terminal every line breaks
// between words at its width, and the table takes short headings, named
// under it, when the full ones do not fit.
void havi_kimutatas(console::Console& console, const std::string& record_folder,
                    const clock::Now& now = clock::local_now);

}  // namespace pelvida

#endif  // PELVIDA_MONTHLY_REPORT_H_

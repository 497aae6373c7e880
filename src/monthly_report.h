// The monthly report (menu choice 9): from the cover log, per colleague the
// lessons they covered, of which qualified, and their own lessons covered;
// the lessons cancelled; and the month's lines as a table for a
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

// One colleague's month.
struct ColleagueTally {
  std::string code;
  int covers = 0;     // lessons they took as a substitute
  int qualified = 0;  // of those, lessons of a subject they teach
  int covered = 0;    // lessons of theirs that a substitute took
  friend bool operator==(const ColleagueTally&, const ColleagueTally&) = default;
};

// A lesson not held, and its day.
struct CancelledLesson {
  Date date;
  const CoverLine* line;  // one of the days' lines
};

// What the monthly report counts.
struct MonthTally {
  // Each colleague who covered or was covered (named as a substitute, or
  // as absent, on a line of a cover), sorted by code, compared as bytes.
  std::vector<ColleagueTally> colleagues;
  // The cancelled lines, by date and plan order.
  std::vector<CancelledLesson> cancelled;
};

// The tally of `days` (days of the log, by date). A line with several
// absent colleagues counts for each of them (a code named twice on a line,
// once); a line that colleagues hold without a substitute counts for no one.
MonthTally tally_month(std::span<const CoverDay> days);

// Menu choice 9. Asks for a month ("2026-12"; Enter: the month of the
// clock's date, by `now`), reads its days from the log in `record_folder`
// (relative to the working folder; see cover_log::Log), shows the tally (a
// table by colleague, then the cancelled lessons) and writes the month's
// lines as a CSV table into that folder (cover_table_csv), saying where. A
// month typed wrong gets "HIBA!" and a line, a missing log a line saying
// that nothing is saved yet, a log that cannot be read "HIBA!" and its
// report; the log is only read (a save that was cut off is rolled back
// first, as any use of the log does). Every text from the log is shown
// through printable_text().
void havi_kimutatas(console::Console& console, const std::string& record_folder,
                    const clock::Now& now = clock::local_now);

}  // namespace pelvida

#endif  // PELVIDA_MONTHLY_REPORT_H_

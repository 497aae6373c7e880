// The covers of the month so far, from the cover log (menu choice 8's), for
// the plan to spread them: read only, and quietly left out when the log
// cannot be read.
#ifndef PELVIDA_MONTH_COVERS_H_
#define PELVIDA_MONTH_COVERS_H_

#include <span>
#include <string>
#include <vector>

#include "calendar.h"
#include "cover_record.h"
#include "records.h"

namespace pelvida {

// Per teacher (place in `timetables`): the lines of `days` they took, as a
// substitute or merging the class into their own lesson; a code the
// timetables do not know counts for nobody.
std::vector<int> count_covers(std::span<const CoverDay> days, const Timetables& timetables);

// count_covers of the days the log in `record_folder` holds from the first
// of `date`'s month to the day before `date`. Empty, and nothing said, when
// there are none or the log is missing or cannot be read; the log is never
// written (a save cut off is rolled back first, as any opening does).
std::vector<int> month_covers_before(const std::string& record_folder,
                                     const Timetables& timetables, Date date);

}  // namespace pelvida

#endif  // PELVIDA_MONTH_COVERS_H_

// The day's cover record (menu choice 8): the plan of a day's cover, as
// menu choice 7 makes it, changed where the deputy head decides otherwise,
// saved into the cover log and written out as the day's sheet to print.
#ifndef PELVIDA_RECORD_DAY_H_
#define PELVIDA_RECORD_DAY_H_

#include <string>

#include "cover_index.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tables.h"

namespace pelvida {

// Menu choice 8. Asks for the day ("ma", "holnap" by `now`, or a date
// YYYY-MM-DD) and, in a timetable of several weeks, the week (from the
// settings' first week when they name it). A day the log holds already is
// shown and may be kept ("Újrakezded? (i/n) "); else, or to start again, it
// asks who is absent and answers as menu choice 7 does, its plan numbered.
// Then it takes changes ("2 KOV": line 2 to KOV, who must be free then;
// "3 elmarad": line 3 cancelled) until Enter, which saves the day into the
// log in the folder `record_folder` and writes the day's sheet beside it,
// or "0", which leaves without saving. Every problem is reported with
// "HIBA!" and a line; a log that cannot be read or written is reported, and
// the rest of the program goes on.
void helyettesitesek_rogzitese(const Tables& tables, LazyCoverIndex& index,
                               const std::string& record_folder, console::Console& console,
                               const clock::Now& now = clock::local_now);

}  // namespace pelvida

#endif  // PELVIDA_RECORD_DAY_H_

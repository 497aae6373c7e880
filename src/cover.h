// Covering an absent colleague (menu choice 7): for each lesson of the
// absent teachers' day, its classes and rooms and who is free then, those who
// already teach that subject to that class first; then a plan that gives
// each lesson one substitute. Reads the tables; changes nothing but the
// cache of who teaches what.
#ifndef PELVIDA_COVER_H_
#define PELVIDA_COVER_H_

#include "platform/clock.h"
#include "platform/console.h"
#include "tables.h"

namespace pelvida {

// Menu choice 7. Asks who is absent (one teacher's code, or several
// separated by single spaces, as menu choice 4 takes them), which day (a day
// code, or "ma" and "holnap", today and tomorrow by `now`) and, in a
// timetable of several weeks, which week; then, for each absent teacher in
// the order typed (each once), lists the teacher's lessons that day of that
// week, each with the classes and rooms of every card of the teacher in that
// slot and, in up to four lines, the teachers free then (neither absent nor
// on the exclusion list in force) by how they fit it (see Fit); each written
// CODE(n), n being the teacher's lessons that day, with "*" after it for one
// in the building then (lessons before and after), those first, then those
// with lessons that day, then the smaller n. Then the plan: one substitute
// for each lesson listed (see choose_substitutes), by period. Ends with the
// exclusion list, as menu choice 2 does. A code, day or week that names
// none is reported with "HIBA!" and a line, and nothing else.
void helyettesitot_keres(const Tables& tables, console::Console& console,
                         const clock::Now& now = clock::local_now);

}  // namespace pelvida

#endif  // PELVIDA_COVER_H_

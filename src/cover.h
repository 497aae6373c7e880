// Covering an absent colleague (menu choice 7): for each lesson of the
// absent teachers' day, who is free then, those who already teach that class
// or that subject first. Reads the tables; changes nothing but the cache of
// who teaches what.
#ifndef PELVIDA_COVER_H_
#define PELVIDA_COVER_H_

#include "platform/clock.h"
#include "platform/console.h"
#include "tables.h"
#include "teaching_texts.h"

namespace pelvida {

// Menu choice 7. Asks who is absent (one teacher's code, or several
// separated by single spaces, as menu choice 4 takes them), which day (a day
// code, or "ma" and "holnap", today and tomorrow by `now`) and, in a
// timetable of several weeks, which week; then, for each absent teacher in
// the order typed (each once), lists the teacher's lessons that day of that
// week, each with its rooms and, in up to three lines, the teachers free then
// (neither absent nor on the exclusion list in force): those who teach its
// group, those who teach its subject, the rest; each written CODE(n), n being
// the teacher's lessons that day, those in the building then (lessons before
// and after) first, then those with lessons that day, then the smaller n.
// Ends with the exclusion list, as menu choice 2 does. A code, day or week
// that names none is reported with "HIBA!" and a line, and nothing else.
void helyettesitot_keres(const Tables& tables, console::Console& console,
                         const clock::Now& now = clock::local_now);

// Which teachers teach each group and subject text, built from `tables` at
// the first call and kept in them.
const TeachingTexts& teaching_texts_of(const Tables& tables);

}  // namespace pelvida

#endif  // PELVIDA_COVER_H_

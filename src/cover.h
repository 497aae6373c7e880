// Covering absent colleagues (menu choice 7): for each lesson of the absent
// teachers' day, its classes, rooms and other teachers and who is free then,
// those who already teach that subject to that class first; then the plan,
// which gives each lesson one substitute, or leaves it to a colleague of the
// lesson who is in. The day and the plan are worked out by cover_day and
// cover_plan; the questions and the lists are cover_dialogue's, shared with
// the day's record (menu choice 8).
#ifndef PELVIDA_COVER_H_
#define PELVIDA_COVER_H_

#include <string>

#include "cover_index.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tables.h"

namespace pelvida {

// Menu choice 7. Asks who is away (teachers' codes separated by single
// spaces, as menu choice 4 takes them, each with a range of periods or
// not, and classes: read_away_line), which day (a day
// code, the day's name in full, or "ma" and "holnap", today and tomorrow by
// one reading of `now`) and, in a timetable of several weeks, which week
// (not asked for "ma" and "holnap" when the settings name the cycle's first
// week); then who is away when, unless every one named is a colleague away
// all day; then, for each absent teacher in the order typed (each once),
// lists the teacher's lessons that day of that week in their periods away,
// a line each: its cell,
// classes, rooms and other teachers, and below it, in up to four lines, the
// teachers free then (neither absent nor on the exclusion list in force) by
// how they fit it (see Fit); each written CODE(n), n being the teacher's
// lessons that day, with "*" after it for one in the building then (lessons
// before and after). Then the plan (see choose_substitutes), by period,
// spreading the month's covers as the cover log in `record_folder` counts
// them (month_covers_before) for the day's date: that of "ma" or "holnap",
// else the nearest such weekday from today by one reading of `now`; the log
// is only read, and without one, or with one that cannot be read, or with
// `record_folder` empty, the plan is made without it and nothing is said.
// Ends with the exclusion list, as menu choice 2 does. A code, day or week
// that names none is reported with "HIBA!" and a line, and nothing else.
void helyettesitot_keres(const Tables& tables, LazyCoverIndex& index,
                         console::Console& console, const clock::Now& now = clock::local_now,
                         const std::string& record_folder = {});

}  // namespace pelvida

#endif  // PELVIDA_COVER_H_

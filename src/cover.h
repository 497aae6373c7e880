// Covering absent colleagues (menu choice 7): for each lesson of the absent
// teachers' day, its classes, rooms and other teachers and who is free then,
// those who already teach that subject to that class first; then the plan,
// which gives each lesson one substitute, or leaves it to a colleague of the
// lesson who is in. The question, the day and the plan are worked out by
// cover_day and cover_plan; this unit asks and prints.
#ifndef PELVIDA_COVER_H_
#define PELVIDA_COVER_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cover_day.h"
#include "cover_index.h"
#include "cover_plan.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tables.h"

namespace pelvida {

// Menu choice 7. Asks who is absent (one teacher's code, or several
// separated by single spaces, as menu choice 4 takes them), which day (a day
// code, the day's name in full, or "ma" and "holnap", today and tomorrow by
// `now`) and, in a timetable of several weeks, which week (not asked for
// "ma" and "holnap" when the settings name the cycle's first week); then,
// for each absent teacher in the order typed (each once), lists the
// teacher's lessons that day of that week, a line each: its cell, classes,
// rooms and other teachers, and below it, in up to four lines, the teachers
// free then (neither absent nor on the exclusion list in force) by how they
// fit it (see Fit); each written CODE(n), n being the teacher's lessons that
// day, with "*" after it for one in the building then (lessons before and
// after). Then the plan (see choose_substitutes), by period. Ends with the
// exclusion list, as menu choice 2 does. A code, day or week that names none
// is reported with "HIBA!" and a line, and nothing else.
void helyettesitot_keres(const Tables& tables, LazyCoverIndex& index,
                         console::Console& console, const clock::Now& now = clock::local_now);

// The pieces of the cover dialogue that the day's record (menu choice 8)
// shares.

// Asks who is absent, as menu choice 7 does: the teachers' places, each
// once, in the order typed; nullopt once a code that names none is
// reported.
std::optional<std::vector<std::uint32_t>> ask_absent_teachers(const Tables& tables,
                                                              console::Console& console);

// Asks which week of a timetable of several weeks (one label each in
// `labels`), by its number or its label in any letter case; nullopt once it
// is reported.
std::optional<int> ask_week(console::Console& console, const std::vector<std::string>& labels);

// The lesson as the plan names it: its cell, then its classes when its line
// shows them (", osztály: ..."), then its rooms (", terem: ...").
std::string lesson_text(const ListedLesson& lesson);

// The codes of `teachers` as a line names them: at most three, joined by
// ", ", then " és még N" for the N not shown.
std::string some_codes(const Tables& tables, std::span<const std::uint32_t> teachers);

// A line of the plan after its "<day> <p>. óra: ": the substitute, the
// colleagues who hold it ("ABC tartja") or "nem maradt szabad tanár", then
// " (<ABSENT> helyett) - " and the lesson.
std::string plan_line_text(const Tables& tables, const DayToCover& day, const PlanLine& line);

// "<day> <p>. óra: " of period `ora_idx` of day `nap_idx`.
std::string period_lead(int nap_idx, int ora_idx);

// Prints `day`'s lessons, absent teacher by absent teacher, each with its
// free teachers, as menu choice 7 does; `week_label` (when not empty) goes
// on each teacher's heading.
void print_cover_lessons(const Tables& tables, const DayToCover& day,
                         const std::string& week_label, console::Console& console);

// Prints `text` and a line end; on a terminal narrower than the text, it
// breaks between words, each further piece indented by four spaces.
void print_breaking(console::Console& console, const std::string& text);

}  // namespace pelvida

#endif  // PELVIDA_COVER_H_

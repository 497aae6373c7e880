// What finding cover (menu choice 7) and recording it (menu choice 8) both
// ask and print: the week of the day asked for, who is absent, each lesson
// of the absent with the colleagues free then, and the lines of the plan.
// Each menu is a short sequence of these steps.
#ifndef PELVIDA_COVER_DIALOGUE_H_
#define PELVIDA_COVER_DIALOGUE_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "absence_line.h"
#include "calendar.h"
#include "cover_day.h"
#include "cover_index.h"
#include "cover_plan.h"
#include "cover_record.h"
#include "platform/console.h"
#include "tables.h"

namespace pelvida {

// The week of the cycle a day falls in: 0 in a timetable of one week; from
// the settings' first week when `date` is known and they name it; else
// asked, by its number or its label in any letter case. nullopt once a
// week that names none is reported.
std::optional<int> choose_week(const Tables& tables, std::optional<Date> date,
                               console::Console& console);

// What the answers call week `week`: its label in a timetable of several
// weeks, else "".
std::string week_label(const Tables& tables, int week);

// Menu choice 7's question of who is away (read_away_line): teachers'
// codes separated by single spaces, as menu choice 4 takes them, each with
// a range of periods or not, and classes; nullopt once a line that names
// nobody is reported with "HIBA!".
std::optional<TypedAway> ask_who_is_away(const Tables& tables, LazyCoverIndex& index,
                                         console::Console& console);

// The colleagues menu choice 8 offers at its question of who is away: those
// away all day on `on`, the last day saved before.
struct AwayOffer {
  std::vector<std::uint32_t> teachers;  // places, in the order saved
  Date on;
};

// Menu choice 8's question of who is away, as menu choice 7 reads it, with
// an example in its prompt, asked again after each line that names nobody
// or an empty one (each reported with "HIBA!"); Enter takes `offer` when
// there is one. nullopt for "0", which leaves.
std::optional<TypedAway> ask_who_is_away_until_known(const Tables& tables, LazyCoverIndex& index,
                                                     const std::optional<AwayOffer>& offer,
                                                     console::Console& console);

// Prints who is away when and which classes, a line each when there are
// any: "Hiányzik: KOV egész nap, OLA 4. órától", "Nincs bent: 11.B 1-4.
// óra"; every text shown as printable.
void print_who_is_away(console::Console& console, std::span<const AwayTeacher> teachers,
                       std::span<const AwayClass> classes);

// Who `question` names as away, as the record keeps them: codes and the
// classes' names.
std::vector<AwayTeacher> away_teachers(const Tables& tables, const CoverQuestion& question);
std::vector<AwayClass> away_classes(const CoverIndex& index, const CoverQuestion& question);

// Prints who is away when and which classes (print_who_is_away), after an
// empty line, unless every one named is a colleague away all day, whom the
// lessons' headings name.
void print_away_unless_all_day(const Tables& tables, const CoverIndex& index,
                               const CoverQuestion& question, console::Console& console);

// Gathers the day of `question` (gather_cover_day) and prints its lessons
// as they are gathered, absent teacher by absent teacher (those `shown`
// picks, when given), each with its free teachers, which are forgotten once
// printed. `week_label` (when not empty) goes on each teacher's heading.
DayToCover list_cover_lessons(const Tables& tables, const CoverIndex& index,
                              const CoverQuestion& question, const std::string& week_label,
                              console::Console& console,
                              const std::function<bool(std::uint32_t)>& shown = {});

// The plan of `day` as record lines: each plan line with its absent, its
// lesson, classes and rooms, and its substitute (and whether the substitute
// teaches the lesson's subject) or the colleagues who hold it.
std::vector<CoverLine> record_lines(const Tables& tables, const DayToCover& day,
                                    const std::vector<PlanLine>& plan);

// A line of the plan: "K 2. óra: SZA (BAL helyett) - angol haladó (angol),
// ..." on the weekday `nap_idx`; every text of it shown as printable.
std::string cover_line_text(int nap_idx, const CoverLine& line);

// Prints `lines` (cover_line_text), each broken as print_breaking does;
// numbered from 1 ("1. K 2. óra: ...") when `numbered`.
void print_cover_lines(console::Console& console, int nap_idx, std::span<const CoverLine> lines,
                       bool numbered);

// The lesson as a line names it: its cell, then its classes when its line
// shows them (", osztály: ..."), then its rooms (", terem: ...").
std::string lesson_text(const ListedLesson& lesson);

// "<day> <p>. óra: " of period `ora_idx` of day `nap_idx`.
std::string period_lead(int nap_idx, int ora_idx);

// Prints `text` and a line end; on a terminal narrower than the text, it
// breaks between words, each further piece indented by four spaces, and
// never right after a label (a word ending in ":").
void print_breaking(console::Console& console, const std::string& text);

}  // namespace pelvida

#endif  // PELVIDA_COVER_DIALOGUE_H_

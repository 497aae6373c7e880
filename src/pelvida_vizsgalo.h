// Teacher queries: who is free in a period or a double period, and when a set
// of teachers are all free (or all but one).
#ifndef PELVIDA_PELVIDA_VIZSGALO_H_
#define PELVIDA_PELVIDA_VIZSGALO_H_

#include <string>
#include <string_view>
#include <vector>

#include "kivetelek.h"
#include "platform/console.h"
#include "records.h"
#include "seged.h"
#include "teacher_lookup.h"

namespace pelvida {

// `kivetelek` below is the teacher list in force (the run's exclusion
// lists): the teachers the free-teacher searches leave out and name under
// every answer, in the order shown.

// Menu choice 2: asks for a slot code and lists the teachers free then,
// leaving out those of `kivetelek`. In a timetable of several weeks (one
// label each in `week_labels`), the teachers free then in some weeks only
// follow, week by week.
// "most" is read by `clock` (see idopontot_kerdez).
void pelvidas_kereso(const Timetables& timetables, console::Console& console,
                     const NameList& kivetelek,
                     const std::vector<std::string>& week_labels = {},
                     const SlotClock& clock = {});

// Menu choice 3: asks for the first period of a double period and lists the
// teachers free in both (period 7 pairs with afternoon period 8), as
// pelvidas_kereso does.
void dupla_pelvidas_kereso(const Timetables& timetables, console::Console& console,
                           const NameList& kivetelek,
                           const std::vector<std::string>& week_labels = {},
                           const SlotClock& clock = {});

// The report for a valid, normalised slot code: header, free teachers in
// `timetables` order (those of `kivetelek` left out), the teachers free in
// some weeks only (see pelvidas_kereso) and `kivetelek`.
void tanart_kikeres(const Timetables& timetables, std::string_view idopont,
                    console::Console& console, bool dupla,
                    const NameList& kivetelek,
                    const std::vector<std::string>& week_labels = {});

// Menu choice 4: asks for teacher codes and lists the morning periods in
// which all are free, or else those in which all but one are, with the one.
// A code entered twice counts once. In a timetable of several weeks, the
// periods in which all are free in some weeks only follow, week by week.
void kozos_pelvidat_kereso(const Timetables& timetables, const TeacherLookup& lookup,
                           console::Console& console,
                           const std::vector<std::string>& week_labels = {});

}  // namespace pelvida

#endif  // PELVIDA_PELVIDA_VIZSGALO_H_

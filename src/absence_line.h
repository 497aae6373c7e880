// The line that says who is away (menus 7 and 8): teachers' codes and
// classes' names, each with the periods it is away, "KOV SZA 4- 11.B 1-4".
#ifndef PELVIDA_ABSENCE_LINE_H_
#define PELVIDA_ABSENCE_LINE_H_

#include <string>
#include <string_view>
#include <variant>

#include "cover_day.h"
#include "cover_index.h"
#include "tables.h"

namespace pelvida {

// Who a line names as away: teachers and classes, each once, in the order
// typed.
struct TypedAway {
  std::vector<Absence> teachers;
  std::vector<ClassAway> classes;
};

// Why a line names nobody: the report's second line, after "HIBA!".
struct AwayProblem {
  std::string reason;
};

// Reads a line typed at the absent prompt, upper-cased as a whole
// (`upper_line`). The whole line naming one teacher is that teacher, away
// all day (a code may hold spaces). Else it is split at every space, and
// each word is, in this order: a teacher's code (find_teacher), the name
// of a class any lesson has, in any letter case, or a range of periods for
// the code or class just before it (read_period_range; any other word
// starting with a digit or "-" is taken for one). A code or class without a range is
// away all day. A word that is none of these (an empty one among them) is
// reported as a code that names no teacher, a range that names no periods
// or that follows no code or class as such, and so is one teacher or class
// named twice with different periods (named twice alike, it counts once).
// When `cut` (the console cut the line), its last word names nothing.
std::variant<TypedAway, AwayProblem> read_away_line(const Tables& tables, const CoverIndex& index,
                                                   std::string_view upper_line, bool cut);

}  // namespace pelvida

#endif  // PELVIDA_ABSENCE_LINE_H_

// Finding a teacher by the code staff type: typed codes are upper-cased as a
// whole, so a teacher whose code holds small letters is found through the
// upper-case form of that code.
#ifndef PELVIDA_TEACHER_LOOKUP_H_
#define PELVIDA_TEACHER_LOOKUP_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "key_hash.h"
#include "records.h"

namespace pelvida {

// Built once after loading: for every key of the timetables that is not all
// capitals, its upper-case form, and the key (or nothing, when two keys
// share one upper-case form). Holds copies of the keys, so that it stays
// right however the tables are copied or moved.
struct TeacherLookup {
  std::unordered_map<std::string, std::optional<std::string>, KeyHash, std::equal_to<>>
      by_upper;
};
TeacherLookup build_teacher_lookup(const Timetables& timetables);

// Every teacher's code, in the timetables' order: what Tab offers where a
// code is typed.
std::vector<std::string> teacher_codes(const Timetables& timetables);

// The key of `timetables` that the upper-cased typed code names: the code
// itself when it is a key, else the one key whose upper-case form it is.
// nullptr when there is none or more than one.
const std::string* find_teacher(const Timetables& timetables,
                                const TeacherLookup& lookup,
                                std::string_view upper_code);

// The teachers a typed line of codes names (menus 4 and 7): the upper-cased
// line split at every single space (an empty piece is a code like any
// other), each piece found as find_teacher() finds it, each teacher once, in
// the order typed. `unknown` is the first piece that names no teacher, if
// any; when `cut` (the console cut the line), the last piece names none.
struct TypedTeachers {
  std::vector<const std::string*> keys;
  std::optional<std::string_view> unknown;  // a view into the line
};
TypedTeachers find_typed_teachers(const Timetables& timetables, const TeacherLookup& lookup,
                                  std::string_view upper_line, bool cut);

// The lines that report a typed code naming no teacher: "HIBA!" and "<code>
// kóddal nem találtam tanárt az órarendben.", each ended, the code shown as
// printable_text() shows it.
std::string unknown_teacher_report(std::string_view code);

// The second line of that report, without its line end.
std::string unknown_teacher_reason(std::string_view code);

}  // namespace pelvida

#endif  // PELVIDA_TEACHER_LOOKUP_H_

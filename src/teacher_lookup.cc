/*
 * Resolves upper-cased typed codes to the timetables' own keys: first by a direct find, then
 * through the index of upper-case forms that build_teacher_lookup() makes. The index must be built
 * from tables with the same keys as those searched. The pointers handed out point into the tables
 * passed in and last no longer than those entries.
 */
#include "teacher_lookup.h"

#include <algorithm>

#include "platform/unicode.h"
#include "util.h"

namespace pelvida {

TeacherLookup build_teacher_lookup(const Timetables& timetables) {
  TeacherLookup lookup;
  for (const auto& entry : timetables) {
    const std::string& key = entry.first;
    std::string upper = unicode::to_upper(key);
    if (upper == key) continue;  // found as it is typed, upper-cased
    // A second key of the same form empties the entry but leaves it in place, so a third cannot
    // claim the form: "Kis", "kis" and "kIs" leave KIS naming nobody.
    auto [at, inserted] = lookup.by_upper.try_emplace(std::move(upper), key);
    if (!inserted) at->second.reset();
  }
  return lookup;
}

const std::string* find_teacher(const Timetables& timetables,
                                const TeacherLookup& lookup,
                                std::string_view upper_code) {
  // The direct find goes first: with the keys ABC and Abc, the code ABC names ABC, although the
  // index holds Abc under that form.
  auto key = timetables.find(upper_code);
  if (key != timetables.end()) return &key->first;
  auto found = lookup.by_upper.find(upper_code);
  if (found == lookup.by_upper.end() || !found->second) return nullptr;
  auto entry = timetables.find(*found->second);
  return entry == timetables.end() ? nullptr : &entry->first;
}

TypedTeachers find_typed_teachers(const Timetables& timetables, const TeacherLookup& lookup,
                                  std::string_view upper_line, bool cut) {
  TypedTeachers typed;
  const std::vector<std::string_view> pieces = split_at(upper_line, ' ');
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Of a cut line, the piece the cut fell into names no teacher.
    const std::string* key =
        cut && i + 1 == pieces.size() ? nullptr : find_teacher(timetables, lookup, pieces[i]);
    if (key == nullptr) {
      typed.unknown = pieces[i];
      return typed;
    }
    // Comparing addresses is enough, since find_teacher() returns the tables' own key.
    if (std::find(typed.keys.begin(), typed.keys.end(), key) == typed.keys.end())
      typed.keys.push_back(key);
  }
  return typed;
}

std::vector<std::string> teacher_codes(const Timetables& timetables) {
  std::vector<std::string> codes;
  codes.reserve(timetables.size());
  for (const auto& entry : timetables) codes.push_back(entry.first);
  return codes;
}

std::string unknown_teacher_reason(std::string_view code) {
  // The code is typed: a control character in it must not reach the
  // terminal as one.
  return printable_text(code) + " kóddal nem találtam tanárt az órarendben.";
}

std::string unknown_teacher_report(std::string_view code) {
  return "HIBA!\n" + unknown_teacher_reason(code) + "\n";
}

}  // namespace pelvida

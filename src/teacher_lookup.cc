#include "teacher_lookup.h"

#include "platform/unicode.h"

namespace pelvida {

TeacherLookup build_teacher_lookup(const Timetables& timetables) {
  TeacherLookup lookup;
  for (const auto& entry : timetables) {
    const std::string& key = entry.first;
    std::string upper = unicode::to_upper(key);
    if (upper == key) continue;  // found as it is typed, upper-cased
    auto [at, inserted] = lookup.by_upper.try_emplace(std::move(upper), key);
    if (!inserted) at->second.reset();
  }
  return lookup;
}

const std::string* find_teacher(const Timetables& timetables,
                                const TeacherLookup& lookup,
                                std::string_view upper_code) {
  auto key = timetables.find(upper_code);
  if (key != timetables.end()) return &key->first;
  auto found = lookup.by_upper.find(std::string(upper_code));
  if (found == lookup.by_upper.end() || !found->second) return nullptr;
  auto entry = timetables.find(*found->second);
  return entry == timetables.end() ? nullptr : &entry->first;
}

}  // namespace pelvida

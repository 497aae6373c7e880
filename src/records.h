// The plain records every unit of the program shares: a teacher's week grid,
// the reference tables and the classroom table.
#ifndef PELVIDA_RECORDS_H_
#define PELVIDA_RECORDS_H_

#include <array>
#include <string>

#include "key_hash.h"
#include "occupancy.h"
#include "platform/ordered_map.h"
#include "slot.h"

namespace pelvida {

// A map that keeps the order of first insertion (see ordered_map::Map), its
// keys (ids and codes from the exports) hashed under the run's seed.
template <typename Value>
using OrderedMap = ordered_map::Map<Value, KeyHash>;

// One teacher's week: timetable[nap_idx][ora_idx].
using Timetable = std::array<std::array<Slot, kPeriods>, kDays>;

// Teacher short code -> week grid, in the order the codes first appear among
// the main export's teachers.
using Timetables = OrderedMap<Timetable>;

// The trailing underscore of `short_` only avoids the C++ keyword.
struct Subject {
  std::string name;
  std::string short_;
};
struct ClassRecord {
  std::string name;
};
struct Group {
  std::string name;  // display name: a whole-class group shows its class
};

using SubjectsDict = OrderedMap<Subject>;
using ClassesDict = OrderedMap<ClassRecord>;
using GroupsDict = OrderedMap<Group>;
using ClassesDuDict = OrderedMap<std::string>;  // afternoon class id -> short
// Group id -> the name of the group's class; empty when its class is unknown.
using GroupClassesDict = OrderedMap<std::string>;

struct Classroom {
  std::string short_;
  std::string name;
  Occupancy foglaltsag{};
};
struct ClassroomDu {
  std::string short_;
  std::string name;
};

using ClassroomsDict = OrderedMap<Classroom>;
using ClassroomsDuDict = OrderedMap<ClassroomDu>;

}  // namespace pelvida

#endif  // PELVIDA_RECORDS_H_

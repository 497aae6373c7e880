// The plain records every unit of the program shares: a teacher's week grid,
// the reference tables and the classroom table.
#ifndef PELVIDA_RECORDS_H_
#define PELVIDA_RECORDS_H_

#include <array>
#include <string>

#include <tsl/ordered_map.h>

namespace pelvida {

// A map that keeps the order of first insertion. Storing under a key that is
// already present keeps the key's position (use insert_or_assign or
// operator[]), so where an export repeats an id the last element's values
// stand in the first element's place.
template <typename Value>
using OrderedMap = tsl::ordered_map<std::string, Value>;

inline constexpr int kDays = 5;          // Monday (0) to Friday (4)
inline constexpr int kPeriods = 9;       // periods 1-7 of the day, then 8 and 9
inline constexpr int kMorningPeriods = 7;

// Which export filled a slot; its ids are resolved with that export's tables.
enum class Export { main, afternoon };

// One period of one teacher's week. A slot is taken for the free-time
// searches exactly when `group` is not empty; the week display shows it as
// taken when `subject` is not empty.
struct Slot {
  std::string group;    // group ids (main export) or class ids (afternoon)
  std::string subject;  // subject id of the export named by `from`
  Export from = Export::main;
};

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

// Occupancy of a room: foglaltsag[nap_idx][ora_idx] is true when in use.
using Occupancy = std::array<std::array<bool, kPeriods>, kDays>;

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

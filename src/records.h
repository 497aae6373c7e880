// The plain records every unit of the program shares: a teacher's week grid,
// the reference tables and the classroom table.
#ifndef PELVIDA_RECORDS_H_
#define PELVIDA_RECORDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ordered_map.h"

namespace pelvida {

// A map that keeps the order of first insertion (see ordered_map::Map).
template <typename Value>
using OrderedMap = ordered_map::Map<Value>;

inline constexpr int kDays = 5;          // Monday (0) to Friday (4)
inline constexpr int kPeriods = 9;       // periods 1-7 of the day, then 8 and 9
inline constexpr int kMorningPeriods = 7;

// Weeks of a timetable that repeats over several weeks (A/B weeks): bit w
// for week w, counted from 0. A one-week timetable has the one week 0.
using WeekMask = std::uint64_t;
inline constexpr int kMaxWeeks = 52;

// Every week of a cycle of `count` weeks.
constexpr WeekMask all_weeks(int count) { return (WeekMask{1} << count) - 1; }

// Which weeks each card of one export stands in, by the card's place in its
// element list.
struct CardWeeks {
  int count = 1;                 // weeks of the cycle
  std::vector<WeekMask> of_card;  // empty: every card in every week

  WeekMask operator[](std::size_t card) const {
    return of_card.empty() ? all_weeks(count) : of_card[card];
  }
};

// An immutable string that the slots holding the same text share: a slot
// keeps one shared pointer instead of a string of its own, so a week of 45
// slots stays small however long the export's ids are. Reads like a const
// std::string; the empty text holds nothing.
class SharedText {
 public:
  SharedText() noexcept = default;
  // Implicit, so that a slot is written from any string.
  SharedText(std::string_view text)
      : text_(text.empty() ? nullptr : std::make_shared<const std::string>(text)) {}
  SharedText(const char* text) : SharedText(std::string_view(text)) {}
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}

  const std::string& str() const noexcept { return text_ ? *text_ : empty_text(); }
  operator const std::string&() const noexcept { return str(); }
  operator std::string_view() const noexcept { return str(); }
  bool empty() const noexcept { return text_ == nullptr; }
  std::size_t size() const noexcept { return str().size(); }
  const char* c_str() const noexcept { return str().c_str(); }
  const char* data() const noexcept { return str().data(); }

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept {
    return a.str() == b;
  }
  friend bool operator==(const SharedText& a, const std::string& b) noexcept {
    return a.str() == b;
  }
  friend bool operator==(const SharedText& a, const char* b) noexcept {
    return a.str() == b;
  }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.str();
  }

 private:
  static const std::string& empty_text() noexcept {
    static const std::string empty;
    return empty;
  }
  std::shared_ptr<const std::string> text_;  // null for the empty text
};

// Which export filled a slot; its ids are resolved with that export's tables.
enum class Export { main, afternoon };

struct WeekPart;

// One period of one teacher's week. A slot is taken for the free-time
// searches exactly when `group` is not empty; the week display shows it as
// taken when `subject` is not empty.
struct Slot {
  SharedText group;    // group ids (main export) or class ids (afternoon)
  SharedText subject;  // subject id of the export named by `from`
  Export from = Export::main;
  // Where the weeks of an A/B timetable differ in this period: what the
  // weeks of `other_weeks` hold, in parts of weeks no two of which share a
  // week (a week of no part is free). Empty when every week holds what the
  // fields above hold, and when the weeks that do not are free. (No default
  // member initializer: WeekPart is not complete here, and clang's C++20
  // vector needs it complete for one.)
  std::vector<WeekPart> weeks;
  // The weeks that do not hold what the fields above hold; 0 when every
  // week holds them. A period of one lesson in some weeks and none in the
  // others, the most common kind, needs no part.
  WeekMask other_weeks = 0;

  // Taken, for the searches of free teachers and common free periods.
  bool taken() const { return !group.empty(); }
  // Shown as a lesson by the week display.
  bool shows_lesson() const { return !subject.empty(); }
  // Whether every week holds what the fields hold.
  bool same_every_week() const { return other_weeks == 0; }
  // What the slot holds in week `week`, to be read by its fields alone: the
  // slot itself, the content of one of its parts, or a free slot.
  const Slot& in_week(int week) const;
};

// Some weeks' content of a slot.
struct WeekPart {
  WeekMask weeks;
  Slot content;  // without weeks of its own
};

inline const Slot& Slot::in_week(int week) const {
  static const Slot kFree;
  if ((other_weeks >> week & 1) == 0) return *this;
  for (const WeekPart& part : weeks)
    if (part.weeks >> week & 1) return part.content;
  return kFree;
}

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

// Occupancy of a room: foglaltsag[nap_idx][ora_idx] holds the weeks the
// room is in use then; it is free in every week when that is 0.
using Occupancy = std::array<std::array<WeekMask, kPeriods>, kDays>;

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

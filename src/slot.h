// One period of one teacher's week: what it holds in each week of the
// timetable's cycle, and the placing of a card there.
#ifndef PELVIDA_SLOT_H_
#define PELVIDA_SLOT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "shared_text.h"

namespace pelvida {

inline constexpr int kDays = 5;     // Monday (0) to Friday (4)
inline constexpr int kPeriods = 9;  // periods 1-7 of the day, then 8 and 9
inline constexpr int kMorningPeriods = 7;

// A place in the week grids: timetable[nap_idx][ora_idx].
struct SlotIndex {
  int nap_idx;  // 0-4, Monday to Friday
  int ora_idx;  // 0-8, the day's period minus one
  friend bool operator==(const SlotIndex&, const SlotIndex&) = default;
};

// Which export a card comes from; a slot's ids are resolved with the tables
// of the export whose card filled it.
enum class Export : std::uint8_t { main, afternoon };

// A set of the weeks of a timetable that repeats over several weeks (A/B
// weeks): bit w for week w, counted from 0. A one-week timetable has the one
// week 0.
using WeekMask = std::uint64_t;
inline constexpr int kMaxWeeks = 52;

// Every week of a cycle of `count` weeks (1 to kMaxWeeks).
constexpr WeekMask all_weeks(int count) { return (WeekMask{1} << count) - 1; }

// The place of a card in its export's card list, for a slot that no card
// filled.
inline constexpr std::uint32_t kNoCard = UINT32_MAX;

// What a teacher's period holds in one week: the lesson of the card placed
// there last, or nothing. A period is taken, for the searches of free
// teachers and common free periods, exactly when `group` is not empty; the
// week display shows it as a lesson when `subject` is not empty.
struct SlotContent {
  SharedText group;    // group ids (main export) or class ids (afternoon)
  SharedText subject;  // subject id of the export named by `from`
  Export from = Export::main;
  std::uint32_t card = kNoCard;  // the card's place among its export's cards

  bool taken() const { return !group.empty(); }
  bool shows_lesson() const { return !subject.empty(); }
  // Neither a group nor a subject: what a free period holds.
  bool holds_nothing() const { return group.empty() && subject.empty(); }

  friend bool operator==(const SlotContent&, const SlotContent&) = default;
};

// A period of a teacher's week, in every week of the cycle. In a one-week
// timetable, and wherever every week holds the same, it is one SlotContent
// and a null pointer; only a period whose weeks differ keeps more, apart.
class Slot {
 public:
  Slot() = default;
  // A slot that holds `content` in every week.
  Slot(SlotContent content) : content_(std::move(content)) {}
  Slot(const Slot& other);
  Slot& operator=(const Slot& other);
  Slot(Slot&&) noexcept = default;
  Slot& operator=(Slot&&) noexcept = default;
  ~Slot() = default;

  // What the slot holds in week `week` (below the cycle's count).
  const SlotContent& in_week(int week) const;

  // Taken in at least one week: what the answers for every week count as
  // not free.
  bool taken_in_some_week() const;

  // Whether every week holds the same content.
  bool same_every_week() const { return weeks_ == nullptr; }

  // How many contents the slot keeps: one, or where its weeks differ, one
  // for each lesson they hold (at most one a week, however many cards came).
  std::size_t contents_kept() const { return weeks_ ? 1 + weeks_->parts.size() : 1; }

  // Places a card's content for the weeks `weeks` of a cycle of `count`
  // weeks: in each of those weeks the slot then holds `content`, whatever it
  // held there before; the other weeks keep theirs. A content that holds
  // nothing makes those weeks free (whichever card it came from).
  void place(const SlotContent& content, WeekMask weeks, int count);

 private:
  // Other weeks' content of a slot whose weeks differ.
  struct Part {
    WeekMask weeks;
    SlotContent content;
  };
  struct Weeks {
    WeekMask content_weeks;  // the weeks content_ stands in: some, not all
    // Other weeks' content, none holding nothing or content_, no two alike
    // and no two sharing a week; a week of no part and not of content_ is
    // free.
    std::vector<Part> parts;
  };

  // Restores what Weeks promises after the weeks of a card were placed.
  void settle(int count);

  // Every week's, or where weeks_ is set, that of content_weeks; never one
  // that holds nothing while weeks_ is set.
  SlotContent content_;
  std::unique_ptr<Weeks> weeks_;  // null when every week holds content_
};

}  // namespace pelvida

#endif  // PELVIDA_SLOT_H_

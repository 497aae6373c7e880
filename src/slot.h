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

// What a teacher's period holds in one week: the lesson of the card placed
// there last, or nothing. A period is taken, for the searches of free
// teachers and common free periods, exactly when `group` is not empty; the
// week display shows it as a lesson when `subject` is not empty.
struct SlotContent {
  SharedText group;    // group ids (main export) or class ids (afternoon)
  SharedText subject;  // subject id of the export named by `from`
  Export from = Export::main;

  bool taken() const { return !group.empty(); }
  bool shows_lesson() const { return !subject.empty(); }
  // Neither a group nor a subject: what a free period holds.
  bool holds_nothing() const { return group.empty() && subject.empty(); }

  friend bool operator==(const SlotContent&, const SlotContent&) = default;
};

// A period of a teacher's week, in every week of the cycle. It is one
// SlotContent and one word: in a one-week timetable, and wherever every week
// holds the same, the word is 0; where one lesson stands in some weeks and
// the others are free (the most common period of an A/B timetable), it holds
// those weeks; only a period of several lessons keeps the others apart.
class Slot {
 public:
  Slot() = default;
  // A slot that holds `content` in every week.
  Slot(SlotContent content) : content_(std::move(content)) {}
  Slot(const Slot& other);
  Slot& operator=(const Slot& other);
  Slot(Slot&& other) noexcept
      : content_(std::move(other.content_)), weeks_(std::exchange(other.weeks_, 0)) {}
  Slot& operator=(Slot&& other) noexcept;
  ~Slot() { delete other_lessons(); }

  // What the slot holds in week `week` (below the cycle's count).
  const SlotContent& in_week(int week) const;

  // Taken in at least one week: what the answers for every week count as
  // not free.
  bool taken_in_some_week() const;

  // Whether every week holds the same content.
  bool same_every_week() const { return weeks_ == 0; }

  // How many contents the slot keeps: one, or where its weeks hold several
  // lessons, one for each (at most one a week, however many cards came).
  std::size_t contents_kept() const;

  // Places a card's content for the weeks of `mask` of a cycle of `count`
  // weeks: in each of those weeks the slot then holds `content`, whatever it
  // held there before; the other weeks keep theirs. A content that holds
  // nothing makes those weeks free (whichever card it came from).
  void place(const SlotContent& content, WeekMask mask, int count) {
    // Every card of a one-week timetable, and most of any other, comes here.
    const WeekMask all = all_weeks(count);
    if ((mask & all) == all && !content.holds_nothing()) {
      content_ = content;
      delete other_lessons();
      weeks_ = 0;
      check_rules(count);
      return;
    }
    place_in_some_weeks(content, mask, count);
  }

 private:
  // Another lesson of a slot and the weeks it stands in.
  struct Part {
    WeekMask mask;
    SlotContent content;
  };
  // The weeks of a slot of several lessons.
  struct OtherLessons {
    WeekMask content_mask;  // the weeks content_ stands in: some, not all
    // The other lessons: at least one, none holding nothing or content_,
    // no two alike and no two sharing a week. A week of no part and not of
    // content_ is free.
    std::vector<Part> parts;
  };

  // A word with its lowest bit set holds a mask (shifted up by one); any
  // other but 0 points to OtherLessons, which is aligned.
  static constexpr std::uint64_t kMaskTag = 1;
  static_assert(sizeof(OtherLessons*) <= sizeof(std::uint64_t) && alignof(OtherLessons) > 1);

  // The slot's other lessons; nullptr unless it holds several.
  OtherLessons* other_lessons() const {
    return weeks_ == 0 || (weeks_ & kMaskTag) ? nullptr
                                              : reinterpret_cast<OtherLessons*>(weeks_);
  }
  // place() for the rest: a card of some weeks, or one that holds nothing.
  void place_in_some_weeks(const SlotContent& content, WeekMask mask, int count);

  // In a debug build, stops the program with a message unless the slot
  // keeps the rules of content_, weeks_ and OtherLessons (in a cycle of
  // `count` weeks); in a release build, nothing.
#ifdef NDEBUG
  void check_rules(int /*count*/) const {}
#else
  void check_rules(int count) const;
#endif

  // Every week's, or where weeks_ is not 0, that of some weeks; never one
  // that holds nothing then.
  SlotContent content_;
  // 0 when every week holds content_; else (mask << 1 | kMaskTag) when
  // content_ stands in the weeks of the mask and the others are free; else
  // the address of the slot's OtherLessons, which the slot owns.
  std::uint64_t weeks_ = 0;
};

}  // namespace pelvida

#endif  // PELVIDA_SLOT_H_

// Every card the loading places in each teacher's week grid, kept by lesson
// after loading: a grid keeps only the last card of a slot, while covering an
// absent teacher needs them all (one booked for two lessons at once leaves
// two classes to cover).
#ifndef PELVIDA_TEACHER_CARDS_H_
#define PELVIDA_TEACHER_CARDS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "card_slot.h"
#include "lists_by_key.h"
#include "shared_text.h"
#include "slot.h"

namespace pelvida {

// A card of a lesson that has a slot in the week.
struct LessonCard {
  std::uint32_t card = 0;    // its place among its export's cards
  std::uint8_t slot_at = 0;  // nap_idx * kPeriods + ora_idx
  // Every week it stands in is taken by a later card of its lesson in the
  // same slot: placing it changes no grid, so the loading passes it over.
  bool shadowed = false;
};

// Marks the cards of one lesson (in export order) that a later card of the
// lesson in the same slot shadows, in a cycle of `masks.count` weeks, and
// tells whether it marked any. `covered` is scratch of kDays * kPeriods
// masks, all 0, and left so.
bool mark_shadowed_cards(std::span<LessonCard> cards, const CardMasks& masks,
                         std::span<WeekMask> covered);

// A card of a teacher, as teacher_cards_in_slot() gives it.
struct TeacherCard {
  std::uint32_t lesson;  // the lesson's key in its export's TeacherCards
  std::uint32_t card;    // its place among its export's cards
};

// Of one export: the lessons each teacher's grid got, and every card of each
// lesson that has a slot.
struct TeacherCards {
  // Per lesson key: the keys of its group and subject texts in `texts`, as
  // the slots its cards fill hold them.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> lessons;
  std::deque<SharedText> texts;
  // Per lesson key: its cards that have a slot, in export order.
  ListsByKey<LessonCard> cards_of;
  // Per grid: the keys of its lessons, in the order their cards are placed.
  // In the main export a grid is a teacher id, which teachers of one id
  // share; in the afternoon export it is one teacher of the timetables.
  ListsByKey<std::uint32_t> lessons_of;
  // Per teacher (place in the timetables' order): its grid.
  std::vector<std::uint32_t> grid_of;
  CardMasks masks;  // the weeks each card stands in

  const SharedText& group_of(std::uint32_t lesson) const { return texts[lessons[lesson].first]; }
  const SharedText& subject_of(std::uint32_t lesson) const {
    return texts[lessons[lesson].second];
  }
  // The lessons of the teacher at place `teacher`; none for a teacher the
  // export gave nothing.
  std::span<const std::uint32_t> lessons_of_teacher(std::size_t teacher) const {
    return teacher < grid_of.size() ? lessons_of.of(grid_of[teacher])
                                    : std::span<const std::uint32_t>();
  }
};

// The cards of the teacher at place `teacher` in slot `at` that stand in
// week `week`, of both exports: the main export's in the order its lessons
// are placed (lesson by lesson, card by card), then the afternoon's in
// export order, as the loading places them.
struct CardsInSlot {
  std::vector<TeacherCard> main;
  std::vector<TeacherCard> afternoon;
};
CardsInSlot teacher_cards_in_slot(const TeacherCards& main, const TeacherCards& afternoon,
                                  std::size_t teacher, SlotIndex at, int week);

}  // namespace pelvida

#endif  // PELVIDA_TEACHER_CARDS_H_

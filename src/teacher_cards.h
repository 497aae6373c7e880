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

// A lesson's group and subject texts, as the slots its cards fill hold them:
// keys into TeacherCards::texts.
struct LessonTexts {
  std::uint32_t group = 0;
  std::uint32_t subject = 0;
};

// Of one export: the lessons each teacher's grid got, and every card of each
// lesson that has a slot.
//
// Lessons are named through teacher keys. In the main export a teacher key
// stands for a teacher id (the teachers of one id share its lessons and
// grid); in the afternoon export it is a teacher's place in the timetables.
struct TeacherCards {
  std::vector<LessonTexts> lesson_texts;  // per lesson key
  std::deque<SharedText> texts;
  // Per lesson key: its cards that have a slot, in export order.
  ListsByKey<LessonCard> cards_of;
  // Per teacher key: the keys of its lessons, each once, in the order the
  // export first names them for it (the order their cards are placed).
  ListsByKey<std::uint32_t> lessons_of;
  // Per lesson key: the teacher keys its teachers are named by, each once,
  // in the order the lesson names them (in the main export, over every
  // lesson element with its id).
  ListsByKey<std::uint32_t> teachers_of;
  // Per teacher (place in the timetables' order): its teacher key.
  std::vector<std::uint32_t> key_of_teacher;
  // Per teacher key: the teachers (places, in order) of that key.
  ListsByKey<std::uint32_t> teachers_of_key;
  CardMasks masks;  // the weeks each card stands in

  const SharedText& group_of(std::uint32_t lesson) const {
    return texts[lesson_texts[lesson].group];
  }
  const SharedText& subject_of(std::uint32_t lesson) const {
    return texts[lesson_texts[lesson].subject];
  }
  // The lessons of the teacher at place `teacher`; none for a teacher the
  // export gave nothing.
  std::span<const std::uint32_t> lessons_of_teacher(std::size_t teacher) const {
    return teacher < key_of_teacher.size() ? lessons_of.of(key_of_teacher[teacher])
                                           : std::span<const std::uint32_t>();
  }
};

// Fills `cards.teachers_of_key` from `cards.key_of_teacher`, for `keys`
// teacher keys.
void list_teachers_of_keys(TeacherCards& cards, std::size_t keys);

// The lists of `lists`, each item once, where it first stands; `seen` is
// scratch of one flag per possible item, all 0, and left so.
ListsByKey<std::uint32_t> first_of_each(const ListsByKey<std::uint32_t>& lists,
                                        std::vector<char>& seen);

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

/*
 * Works on one export's cards grouped by lesson: marks those whose placing would change nothing,
 * builds the lists that tie teachers to keys, and answers which cards a teacher has in a slot in a
 * given week. A lookup goes from teacher to key, from key to lessons and from lesson to cards, so
 * those lists and the week masks must be filled first. The scratch buffers belong to the caller
 * and are handed back zeroed, ready for the next call.
 */
#include "teacher_cards.h"

namespace pelvida {

bool mark_shadowed_cards(std::span<LessonCard> cards, const CardMasks& masks,
                         std::span<WeekMask> covered) {
  if (cards.size() < 2) return false;  // most lessons: nothing can shadow
  const WeekMask all = all_weeks(masks.count);
  bool any = false;
  // Backwards, so that `covered` holds just the weeks of later cards. With masks 0b11, 0b01, 0b10
  // in one slot it grows to 0b10, then 0b11, and the first card has no week left.
  for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
    const WeekMask weeks = masks[card->card] & all;
    WeekMask& taken_later = covered[card->slot_at];
    // Tested before the card's own weeks are added, or every card would shadow itself. A card with
    // no week in the cycle also counts as shadowed.
    card->shadowed = (weeks & ~taken_later) == 0;
    any = any || card->shadowed;
    taken_later |= weeks;
  }
  for (const LessonCard& card : cards) covered[card.slot_at] = 0;
  return any;
}

void list_teachers_of_keys(TeacherCards& cards, std::size_t keys) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> key_teachers;
  key_teachers.reserve(cards.key_of_teacher.size());
  for (std::size_t teacher = 0; teacher < cards.key_of_teacher.size(); ++teacher)
    key_teachers.emplace_back(cards.key_of_teacher[teacher], static_cast<std::uint32_t>(teacher));
  cards.teachers_of_key = lists_by_key(keys, key_teachers);
}

ListsByKey<std::uint32_t> first_of_each(const ListsByKey<std::uint32_t>& lists,
                                        std::vector<char>& seen) {
  ListsByKey<std::uint32_t> kept;
  kept.start.reserve(lists.start.size());
  kept.items.reserve(lists.items.size());
  kept.start.push_back(0);
  for (std::size_t key = 0; key < lists.keys(); ++key) {
    const std::span<const std::uint32_t> items = lists.of(key);
    for (std::uint32_t item : items)
      if (seen[item] == 0) {
        seen[item] = 1;
        kept.items.push_back(item);
      }
    // Cleared for each key, since another key's list may name the same item.
    for (std::uint32_t item : items) seen[item] = 0;
    kept.start.push_back(static_cast<std::uint32_t>(kept.items.size()));
  }
  return kept;
}

namespace {

// Appends the cards of `cards`' lessons of `teacher` in slot `at` that stand
// in week `week`.
void add_cards_in_slot(const TeacherCards& cards, std::size_t teacher, SlotIndex at, int week,
                       std::vector<TeacherCard>& found) {
  // At most 4 * 9 + 8 = 44, so it fits the byte.
  const auto slot_at = static_cast<std::uint8_t>(at.nap_idx * kPeriods + at.ora_idx);
  for (std::uint32_t lesson : cards.lessons_of_teacher(teacher))
    for (const LessonCard& card : cards.cards_of.of(lesson))
      if (card.slot_at == slot_at && (cards.masks[card.card] >> week & 1))
        found.push_back({lesson, card.card});
}

}  // namespace

CardsInSlot teacher_cards_in_slot(const TeacherCards& main, const TeacherCards& afternoon,
                                  std::size_t teacher, SlotIndex at, int week) {
  CardsInSlot found;
  add_cards_in_slot(main, teacher, at, week, found.main);
  if (at.ora_idx >= kMorningPeriods) {
    add_cards_in_slot(afternoon, teacher, at, week, found.afternoon);
    // The merge places the afternoon's cards in their order, whatever lesson.
    std::stable_sort(found.afternoon.begin(), found.afternoon.end(),
                     [](const TeacherCard& a, const TeacherCard& b) { return a.card < b.card; });
  }
  return found;
}

}  // namespace pelvida

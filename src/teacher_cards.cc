#include "teacher_cards.h"

namespace pelvida {

bool mark_shadowed_cards(std::span<LessonCard> cards, const CardMasks& masks,
                         std::span<WeekMask> covered) {
  if (cards.size() < 2) return false;  // most lessons: nothing can shadow
  const WeekMask all = all_weeks(masks.count);
  bool any = false;
  for (auto card = cards.rbegin(); card != cards.rend(); ++card) {
    const WeekMask weeks = masks[card->card] & all;
    WeekMask& taken_later = covered[card->slot_at];
    card->shadowed = (weeks & ~taken_later) == 0;
    any = any || card->shadowed;
    taken_later |= weeks;
  }
  for (const LessonCard& card : cards) covered[card.slot_at] = 0;
  return any;
}

namespace {

// Appends the cards of `cards`' lessons of `teacher` in slot `at` that stand
// in week `week`.
void add_cards_in_slot(const TeacherCards& cards, std::size_t teacher, SlotIndex at, int week,
                       std::vector<TeacherCard>& found) {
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
